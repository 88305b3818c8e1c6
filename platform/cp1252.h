#pragma once
// The program's text is Windows-1252, one byte a character. Where it meets text
// in Unicode (file names on disk, the window system) it passes through here.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// One byte to its Unicode character. The five unassigned bytes map to the C1
// controls of the same value, so that every byte survives a round trip.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte for a Unicode character, or -1 when the code page cannot hold it.
int UnicodeToCp1252(char32_t ch);

std::string Cp1252ToUtf8(std::string_view text);
// Text that is well-formed UTF-8, in Windows-1252, with "?" for each character the
// code page cannot hold; nothing when the bytes are no UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

}  // namespace qv
