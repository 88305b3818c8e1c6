/*
 * Converts text between Windows-1252 bytes and Qt strings one character at a time, building both
 * directions on the platform's single-character lookups.
 */
#include "gui/cp1252.h"

#include "platform/cp1252.h"

namespace qv::gui {

// The code page itself is the platform's: file names on disk pass through the same table.
char16_t cp1252ToUnicode(unsigned char byte) { return Cp1252ToUnicode(byte); }

int unicodeToCp1252(char16_t ch) { return UnicodeToCp1252(ch); }

QString fromCp1252(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out.append(QChar(cp1252ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string toCp1252(const QString& text, bool* lossless) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  bool all = true;
  for (QChar ch : text) {
    const int b = unicodeToCp1252(ch.unicode());
    // Tested before the narrowing below, which would turn -1 into byte 0xFF, a real character.
    if (b < 0) {
      all = false;
      continue;
    }
    out.push_back(static_cast<char>(b));
  }
  // Empty text counts as lossless; a null pointer means the caller does not ask.
  if (lossless) *lossless = all;
  return out;
}

QString withLineBreaks(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      out.append(QChar('\n'));
      // Steps over the LF of a pair, so "a\r\nb" gives three characters; the bounds test covers a
      // CR that ends the text.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out.append(QChar(cp1252ToUnicode(c)));
    }
  }
  return out;
}

}  // namespace qv::gui
