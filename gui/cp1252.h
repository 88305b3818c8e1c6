#pragma once
// The program keeps every text as Windows-1252 bytes; Qt works in Unicode.
// All conversions between the two go through here.
#include <QString>
#include <string>
#include <string_view>

namespace qv::gui {

// One byte to its Unicode character (the five unassigned bytes map to the C1
// controls of the same value, so every byte survives a round trip).
char16_t cp1252ToUnicode(unsigned char byte);
// The byte for a Unicode character, or -1 when the code page cannot hold it.
int unicodeToCp1252(char16_t ch);

QString fromCp1252(std::string_view bytes);
// Characters the code page cannot hold are left out; `lossless` tells whether any were.
std::string toCp1252(const QString& text, bool* lossless = nullptr);

// CR LF, a lone CR or a lone LF each become one line break.
QString withLineBreaks(std::string_view bytes);

}  // namespace qv::gui
