/*
 * Turns staged ad lines into the bytes sent for one card position. The screen fixes edit the lines
 * in place, so they must run before the body is built from them. The framed string is then cut
 * into consecutive pieces for output.
 */
#include "ads/ad_card.h"

#include <string_view>

namespace qv {

namespace {

constexpr std::string_view kBlankLine = "                ";

unsigned codeSum(std::string_view text) {
  unsigned sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

// The first blank becomes the fix character; false when the line has none.
bool fixFirstBlank(FixedString<16>& line) {
  std::string text = line.str();
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return false;
  text[blank] = kScreenFixChar;
  line = text;
  return true;
}

}  // namespace

void ScreenSumFix(FixedString<16>& first, FixedString<16>& second, ScreenGuard guard) {
  if (guard == ScreenGuard::Guarded && (first == kBlankLine || second == kBlankLine)) return;
  // A blank is 32 and its replacement 160, so one swap adds 128: a sum of 1024 becomes 1152, which
  // leaves 128 modulo 256.
  if ((codeSum(first) + codeSum(second)) % 256 != 0) return;
  if (!fixFirstBlank(first)) fixFirstBlank(second);
}

void ScreenSumFix(FixedString<16>& line) {
  // Sixteen blanks sum to 512, so an empty line is changed here too.
  if (codeSum(line) % 256 != 0) return;
  fixFirstBlank(line);
}

void applyScreenFixes(AdLineArray& lines, std::span<const ScreenFix> fixes) {
  for (const ScreenFix& fix : fixes) {
    // The guard is not consulted for a single line, even when the entry says Guarded.
    if (fix.second == 0) {
      ScreenSumFix(lines(fix.first));
    } else {
      ScreenSumFix(lines(fix.first), lines(fix.second), fix.guard);
    }
  }
}

std::uint8_t adCardCommand(CardPosition position) {
  return static_cast<std::uint8_t>(position == CardPosition::First ? kTagCommandAdPosition1 : kTagCommandAdPosition2);
}

FrameBody AdCardBody(const AdLineArray& lines, CardPosition position) {
  FrameBody body{};
  const int firstLine = position == CardPosition::First ? 1 : 6;
  std::size_t i = 0;
  for (int k = firstLine; k < firstLine + 5; ++k)
    for (char c : lines(k).str()) body[i++] = static_cast<std::uint8_t>(c);
  // Five lines of 16 have filled indexes 0 to 79, so the zero lands at 80.
  body[i] = 0;
  return body;
}

std::string AdCardFrame(const PellicorModule& module, CardPosition position) {
  return WriteFrame(adCardCommand(position), AdCardBody(module.AdLine, position), module.LockByte);
}

std::array<std::string, 11> adCardOutputs(const std::string& frame) {
  std::array<std::string, 11> pieces;
  std::size_t at = 0;
  // Each call advances the shared offset, so the calls must follow frame order: 1 + 1 + 80 + 4 =
  // 86 bytes.
  const auto take = [&](std::size_t n) {
    std::string piece = frame.substr(at, n);
    at += n;
    return piece;
  };
  pieces[0] = take(1);
  pieces[1] = take(1);
  for (std::size_t k = 0; k < 5; ++k) pieces[2 + k] = take(16);
  for (std::size_t k = 7; k < 11; ++k) pieces[k] = take(1);
  return pieces;
}

}  // namespace qv
