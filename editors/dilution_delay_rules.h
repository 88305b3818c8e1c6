#pragma once
// The dilution delay of the iced editors' columns: how long the brewer waits after
// the brew before it adds the water, 0:00 to 9:55 in 5-second steps. A rule kind of
// its own beside the time pairs': its last time falls short of a whole minute, so
// past it is refused from either box rather than cut to ":00" as the other pairs
// do at their largest minute. Each editor's boxes are rows.
#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "editors/batch_column.h"
#include "editors/field_rules.h"
#include "platform/controls.h"

namespace qv {

// The minute box of the pair. A text that is no number, or minutes at `lastMinute`
// or more while the seconds read more than `lastSecond`, becomes "0" with its
// message and takes the focus back; the seconds stay as they are. A seconds box
// holding no number (a refused entry waiting for its correction) refuses nothing.
struct DelayMinuteRule {
  BatchRole seconds;
  double lastMinute;
  double lastSecond;
  FieldMessage notNumber;
  FieldMessage pastLast;
};

// The second box of the pair. Refused entries keep their text and take the focus
// back: no number, below 0, past the last time or a fraction (`refused`), above 59
// (`tooGreat`). A whole number off the `step` grid becomes "00" with `offStep`
// shown, and the focus stays in this box. Accepted seconds are written in two digits.
struct DelaySecondRule {
  BatchRole minutes;
  double lastMinute;
  double lastSecond;
  FieldMessage refused;
  FieldMessage tooGreat;
  int step;
  FieldMessage offStep;
};

// One box of the pair: its hint and its rule.
struct DelayBoxRow {
  BatchRole box;
  std::string_view hint;
  std::variant<DelayMinuteRule, DelaySecondRule> rule;
};

// GotFocus of a row's box: the hint into the prompt line, the whole text selected.
void focusDelayBox(const BatchColumn& column, Label& prompt, const DelayBoxRow& row);
// LostFocus of a row's box: the row's rule with its messages and corrections.
void applyDelayRule(const BatchColumn& column, const DelayBoxRow& row);
// Binds GotFocus and LostFocus of each row's box in the column.
void bindDelayRules(BatchColumn& column, Label& prompt, std::span<const DelayBoxRow> rows);

namespace dilution_delay_texts {

inline constexpr std::string_view kMixedCase = "Zelk Quorvane System";
inline constexpr std::string_view kCapitals = "ZELK Quorvane System";
inline constexpr FieldMessage kRange{"Time Entered Must Be Between 0:00 and 9:55", kMixedCase};

inline constexpr std::array<DelayBoxRow, 2> kRows{{
    {BatchRole::DilutionDelayMin, "Enter A Time Between 0:00 And 9:55",
     DelayMinuteRule{
         .seconds = BatchRole::DilutionDelaySec,
         .lastMinute = 9,
         .lastSecond = 55,
         .notNumber = {"Please Enter a Number Between 0 and 9 For Dilution Minutes", kMixedCase},
         .pastLast = {"Please Enter a Time Between 0:00 and 9:55 For Dilution Time", kMixedCase},
     }},
    {BatchRole::DilutionDelaySec, "Enter a Time Between 0:00 and 9:55",
     DelaySecondRule{
         .minutes = BatchRole::DilutionDelayMin,
         .lastMinute = 9,
         .lastSecond = 55,
         .refused = kRange,
         .tooGreat = {"Seconds Entered May Not Be Greater Than 59", kMixedCase},
         .step = 5,
         .offStep = {"Time Entered Must Be In 5 Second Increments", kCapitals},
     }},
}};

}  // namespace dilution_delay_texts

// The dilution-delay pair of each column of the iced-tea editor.
inline constexpr std::array<DelayBoxRow, 2> kIcedTeaDilutionDelayRows = dilution_delay_texts::kRows;
// Those of the iced-coffee editor, which says and refuses exactly what iced tea does.
inline constexpr std::array<DelayBoxRow, 2> kIcedCoffeeDilutionDelayRows = dilution_delay_texts::kRows;

}  // namespace qv
