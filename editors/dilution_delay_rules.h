#pragma once
// The dilution delay of the iced editors' columns: how long the brewer waits after
// the brew before it adds the water, 0:00 to 9:55 in 5-second steps. A rule kind of
// its own beside the time pairs': its last time falls short of a whole minute, so
// past it is refused from either box rather than cut to ":00" as the other pairs
// do at their largest minute. Each editor's boxes are rows of its field table.
#include <array>
#include <string_view>

#include "editors/field_rules.h"

namespace qv {

// When the pair reads past its last time.
struct DelayLimits {
  double lastMinute;
  double lastSecond;
};

// The minute box of the pair. A text that is no number, or minutes at the last
// minute or more while the seconds read more than the last second, is refused: the
// row's correction ("0") and the focus back; the seconds stay as they are. A seconds
// box holding no number (a refused entry waiting for its correction) refuses nothing.
// Messages: notNumber, outOfRange (past the last time).
class DelayMinuteRule final : public FieldRule {
 public:
  constexpr explicit DelayMinuteRule(DelayLimits limits) : limits_(limits) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return limits_.lastMinute; }
  DelayLimits limits_;
};

// The second box of the pair. Refused entries keep their text and take the focus
// back: no number, below 0, past the last time or a fraction (notNumber, outOfRange,
// notWhole), above 59 (tooGreat). A whole number off the `step` grid becomes "00"
// with notStep shown, and the focus stays in this box. Accepted seconds are written
// in two digits.
class DelaySecondRule final : public FieldRule {
 public:
  constexpr DelaySecondRule(DelayLimits limits, int step) : limits_(limits), step_(step) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return 59; }
  DelayLimits limits_;
  int step_;
};

namespace dilution_delay_texts {

inline constexpr std::string_view kMixedCase = "Zelk Quorvane System";
inline constexpr std::string_view kCapitals = "ZELK Quorvane System";
inline constexpr FieldMessage kRange{"Time Entered Must Be Between 0:00 and 9:55", kMixedCase};

inline constexpr DelayLimits kLimits{9, 55};
inline constexpr DelayMinuteRule kMinutes{kLimits};
inline constexpr DelaySecondRule kSeconds{kLimits, 5};

inline constexpr FieldMessages kMinuteMessages{
    .notNumber = {"Please Enter a Number Between 0 and 9 For Dilution Minutes", kMixedCase},
    .outOfRange = {"Please Enter a Time Between 0:00 and 9:55 For Dilution Time", kMixedCase},
};
inline constexpr FieldMessages kSecondMessages{
    .notNumber = kRange,
    .outOfRange = kRange,
    .notWhole = kRange,
    .notStep = {"Time Entered Must Be In 5 Second Increments", kCapitals},
    .tooGreat = {"Seconds Entered May Not Be Greater Than 59", kMixedCase},
};

constexpr std::array<FieldRuleRow, 4> rows() {
  std::array<FieldRuleRow, 4> r{};
  for (int column = 0; column < 2; ++column) {
    r[static_cast<std::size_t>(2 * column)] = {.box = columnField(column, BatchRole::DilutionDelayMin),
                                               .hint = "Enter A Time Between 0:00 And 9:55",
                                               .rule = &kMinutes,
                                               .messages = kMinuteMessages,
                                               .refusedText = "0"};
    r[static_cast<std::size_t>(2 * column + 1)] = {.box = columnField(column, BatchRole::DilutionDelaySec),
                                                   .hint = "Enter a Time Between 0:00 and 9:55",
                                                   .rule = &kSeconds,
                                                   .messages = kSecondMessages};
  }
  return r;
}

}  // namespace dilution_delay_texts

// The Half (column 0) and Full (column 1) dilution-delay pairs of the iced-tea editor.
inline constexpr std::array<FieldRuleRow, 4> kIcedTeaDilutionDelayRows = dilution_delay_texts::rows();
// Those of the iced-coffee editor, which says and refuses exactly what iced tea does.
inline constexpr std::array<FieldRuleRow, 4> kIcedCoffeeDilutionDelayRows = dilution_delay_texts::rows();

}  // namespace qv
