#pragma once
// The rule families of the time pairs of a batch column: a minute box beside a
// second box, checked when either loses the focus. A rule finds its pair from the
// role of the row's box; what an editor's pair allows (largest minute, the floor,
// 5-second steps, whether 0:00 switches the pair off) is the rule object, and each
// box's hint, messages with their titles, selection and correction are its row, so
// a new editor adds rule objects and rows and no code.
#include <cstdint>
#include <string_view>

#include "editors/field_rules.h"

namespace qv {

// What happens to the seconds when the minutes reach the largest minute.
enum class LargestMinute : std::uint8_t {
  SecondsBecomeZero,  // silently, from either box: m:ss becomes m:00
  NoCap,              // the minutes may only be 0 up to the largest: nothing to cap
};

// What both boxes of a pair know of it.
struct TimePairLimits {
  double largestMinute;  // a minute above it, or below 0, is refused
  LargestMinute atLargest;
  // A fraction of a minute (a box without a length limit takes one) could carry the
  // pair past largest:00; the seconds then become "00" as at the largest minute.
  bool holdWithinLargest;
  // A pair left reading "0" and "00" is off: its display box lies over it again.
  // Not the brew-time and drip-out pairs.
  bool offAtZero;
};

// The minute box of a pair. A refused entry is corrected by the row (to "0") and
// the checks go on with it. Messages: notNumber, outOfRange.
class MinuteRule final : public FieldRule {
 public:
  constexpr explicit MinuteRule(TimePairLimits pair) : pair_(pair) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return pair_.largestMinute; }
  TimePairLimits pair_;
};

// The row of a minute box: in every editor a refused entry becomes "0".
constexpr FieldRuleRow minuteBoxRow(FieldBox box, std::string_view hint, const MinuteRule& rule,
                                    FieldMessage notNumber, FieldMessage outOfRange,
                                    FocusSelection selects = FocusSelection::WholeText) {
  return {.box = box,
          .hint = hint,
          .rule = &rule,
          .messages = {.notNumber = notNumber, .outOfRange = outOfRange},
          .refusedText = "0",
          .selects = selects};
}

// A second box's messages where not a number, out of range and a fraction share
// one text and only a value above the greatest second has its own, as in every
// editor's Parts so far; a row adds its floor or step message.
constexpr FieldMessages secondBoxRefusals(FieldMessage refused, FieldMessage tooGreat) {
  return {.notNumber = refused, .outOfRange = refused, .notWhole = refused, .tooGreat = tooGreat};
}

// What a second box allows beyond its pair's limits.
struct SecondLimits {
  // Above `rangeTop` is refused as out of range; above `greatest` (checked first)
  // as too great.
  int rangeTop = 59;
  int greatest = 59;
  // Accepted values are first written back bare ("07" becomes "7") before the two
  // digits; the pulse and pre-infusion boxes do, so leaving "05" marks a change.
  bool bareFirst = true;
  // 1 to 4 seconds while the minutes read 0 become `floorText`, and the focus goes
  // to the minute box. Empty: no floor.
  std::string_view floorText = {};
  // A whole value off this grid becomes "00", and the focus goes to the minute box.
  int step = 1;
};

// The second box of a pair. A refused entry stays as typed.
// Messages: notNumber, tooGreat, outOfRange (below 0 or above rangeTop), notWhole,
// notStep, belowFloor.
class SecondRule final : public FieldRule {
 public:
  constexpr SecondRule(TimePairLimits pair, SecondLimits seconds) : pair_(pair), seconds_(seconds) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return seconds_.greatest; }
  TimePairLimits pair_;
  SecondLimits seconds_;
};

}  // namespace qv
