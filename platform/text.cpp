/*
 * Implements the string functions on views and returns new strings, so no argument is modified.
 * Range checks come before the casts to size_t, since a negative count would turn into a huge one;
 * a failed check ends in InvalidCall, which throws. Case conversion looks bytes up in two tables
 * built at compile time from the per-byte rules.
 */
#include "platform/text.h"

#include <array>
#include <cstddef>

#include "platform/error.h"

namespace qv {

namespace {

[[noreturn]] void InvalidCall() { throw Error(kErrInvalidProcedureCall); }

// Most accented pairs lie 0x20 apart, so 0xE9 becomes 0xC9. The division sign 0xF7 falls inside
// that range but is no letter; the pairs in the switch have other distances.
constexpr unsigned char UpperByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// Must stay the inverse of UpperByte for these pairs; 0xD7, the multiplication sign, is excluded
// as 0xF7 is there.
constexpr unsigned char LowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// Each byte's image looked up, not worked out byte by byte: a folder's listing
// folds every name in it.
using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap tableOf(unsigned char (*map)(unsigned char)) {
  ByteMap table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = map(static_cast<unsigned char>(b));
  return table;
}

constexpr ByteMap kUpper = tableOf(UpperByte);
constexpr ByteMap kLower = tableOf(LowerByte);

std::string MapBytes(std::string_view s, const ByteMap& map) {
  std::string out(s);
  // Where char is signed, bytes from 0x80 up are negative and would index outside the table
  // without the cast.
  for (char& c : out) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

std::string LTrim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Mid(std::string_view s, long start) {
  if (start < 1) InvalidCall();
  const auto offset = static_cast<std::size_t>(start - 1);
  return offset >= s.size() ? std::string() : std::string(s.substr(offset));
}

std::string Mid(std::string_view s, long start, long length) {
  if (start < 1 || length < 0) InvalidCall();
  const auto offset = static_cast<std::size_t>(start - 1);
  if (offset >= s.size()) return std::string();
  // substr cuts the length to what remains: Mid("abc", 2, 10) takes offset 1 and gives "bc".
  return std::string(s.substr(offset, static_cast<std::size_t>(length)));
}

std::string Left(std::string_view s, long n) {
  if (n < 0) InvalidCall();
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string Right(std::string_view s, long n) {
  if (n < 0) InvalidCall();
  const auto count = static_cast<std::size_t>(n);
  // Comparing first keeps the unsigned subtraction from wrapping; Right("abcd", 3) starts at 4 - 3
  // = 1.
  return count >= s.size() ? std::string(s) : std::string(s.substr(s.size() - count));
}

long InStr(std::string_view hay, std::string_view needle) { return InStr(1, hay, needle); }

long InStr(long start, std::string_view hay, std::string_view needle) {
  if (start < 1) InvalidCall();
  if (hay.empty()) return 0;
  const auto offset = static_cast<std::size_t>(start - 1);
  // An offset equal to the size must pass: InStr(4, "abc", "") searches from 3, finds 3 and
  // returns 4.
  if (offset > hay.size()) return 0;
  const auto found = hay.find(needle, offset);
  return found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
}

std::string UCase(std::string_view s) { return MapBytes(s, kUpper); }
std::string LCase(std::string_view s) { return MapBytes(s, kLower); }

long Len(std::string_view s) { return static_cast<long>(s.size()); }

std::string Space(long n) { return StringOf(n, ' '); }

std::string StringOf(long n, char c) {
  if (n < 0) InvalidCall();
  return std::string(static_cast<std::size_t>(n), c);
}

std::string Chr(int code) {
  if (code < 0 || code > 255) InvalidCall();
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

int Asc(std::string_view s) {
  if (s.empty()) InvalidCall();
  // Going through unsigned char gives 0xE9 as 233, not as a negative number.
  return static_cast<unsigned char>(s.front());
}

}  // namespace qv
