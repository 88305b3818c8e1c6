/*
 * Lays out the ad slots as fixed-column text: each slot is trimmed, centred again and set between
 * a label and a closing bar.
 */
#include "files/ad_file.h"

#include "platform/text.h"

namespace qv {

namespace {

constexpr int kSlotWidth = 16;

// Either label is 41 characters long for a one-digit screen, which puts its bar right under the
// left bar of out[4].
std::string screenLabel(int screen, bool top) {
  const std::string digit = std::to_string(screen);
  return top ? "Advertisement # " + digit + "      Top Line ........|"
             : "Advertisement # " + digit + "      Bottom Line .....|";
}

}  // namespace

std::string centredAdText(std::string_view slot) {
  const std::string text = Trim(slot);
  const long length = Len(text);
  // Text of 16 or more goes back uncut; beyond 16 the blank counts below would turn negative.
  if (length >= kSlotWidth) return text;
  // Five letters get 5 blanks before and 6 after.
  const long before = (kSlotWidth - length) / 2;
  return Space(before) + text + Space(kSlotWidth - length - before);
}

std::array<std::string, kAdFileLineCount> adFileLines(const AdLineArray& lines, std::string_view lockLetter) {
  std::array<std::string, kAdFileLineCount> out;
  out[0] = Space(29) + "Ads";
  out[1] = StringOf(67, '-');
  out[3] = Space(32) + "Ads Must Be Between These Two Bars";
  out[4] = Space(40) + "|" + Space(kSlotWidth) + "|";
  for (int screen = 1; screen <= 5; ++screen) {
    // Screen 5 puts slots 9 and 10 at indexes 18 and 19; index 20 stays empty.
    const std::size_t top = static_cast<std::size_t>(6 + 3 * (screen - 1));  // line 7 + 3 (screen - 1), from 0
    out[top] = screenLabel(screen, true) + centredAdText(lines(2 * screen - 1)) + "|";
    out[top + 1] = screenLabel(screen, false) + centredAdText(lines(2 * screen)) + "|";
  }
  out[21] = "Lock the Tag Command" + StringOf(36, '.') + " = \"" + std::string(lockLetter) + "\"";
  return out;
}

}  // namespace qv
