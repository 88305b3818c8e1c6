#include "gui/cp1252.h"

#include <array>

namespace qv::gui {

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return static_cast<char16_t>(byte);
}

int unicodeToCp1252(char16_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == ch) return static_cast<int>(0x80 + i);
  return -1;
}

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
    if (b < 0) {
      all = false;
      continue;
    }
    out.push_back(static_cast<char>(b));
  }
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
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out.append(QChar(cp1252ToUnicode(c)));
    }
  }
  return out;
}

}  // namespace qv::gui
