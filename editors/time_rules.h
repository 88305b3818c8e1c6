#pragma once
// The rules of the time pairs of a batch column: a minute box beside a second box,
// checked when either loses the focus. Two rule kinds, one for each box of a pair;
// every editor's differences (largest minute, the 0:05 floor and where it applies,
// 5-second steps, the off test, each box's own messages and titles, where the
// focus goes after a correction) are fields of a box's row, so a new editor adds
// rows and no code.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "editors/batch_column.h"
#include "platform/controls.h"

namespace qv {

// A message box with OK alone, and its title.
struct TimeMessage {
  std::string_view text;
  std::string_view title;
};

// What happens to the seconds when the minutes reach the largest minute.
enum class LargestMinute : std::uint8_t {
  SecondsBecomeZero,  // silently, from either box: m:ss becomes m:00
  NoCap,              // the minutes may only be 0 up to the largest: nothing to cap
};

// The minute box of a pair.
struct MinuteRule {
  BatchRole seconds;
  double largest;  // a value above it, or below 0, is refused
  LargestMinute atLargest;
  // A fraction of a minute (a box without a length limit takes one) could carry the
  // pair past largest:00; the seconds then become "00" as at the largest minute.
  bool holdWithinLargest;
  // Shown again over the pair when it is left reading "0" and "00"; none for the
  // brew-time and drip-out pairs.
  std::optional<BatchRole> display;
  TimeMessage notNumber;
  TimeMessage outOfRange;
};

// The second box of a pair.
struct SecondRule {
  BatchRole minutes;
  double largestMinute;
  LargestMinute atLargest;
  bool holdWithinLargest;
  std::optional<BatchRole> display;
  // Not a number, below 0, above `rangeTop`, or not whole: the box keeps the text.
  TimeMessage refused;
  int rangeTop = 59;
  // Above `greatest` (checked before `rangeTop`): its own message.
  int greatest = 59;
  TimeMessage tooGreat = {};
  // Accepted values are first written back bare ("07" becomes "7") before the two
  // digits; the pulse and pre-infusion boxes do, so leaving "05" marks a change.
  bool bareFirst = true;
  // The floor: 1 to 4 seconds while the minutes read 0 become `floorText`, with
  // `floor` shown and the focus taken to the minute box. Empty `floorText`: no floor.
  std::string_view floorText = {};
  TimeMessage floor = {};
  // Steps: a whole value off the grid becomes "00" with `offStep` shown, the focus
  // going to `stepFocus`. 1: any second.
  int step = 1;
  TimeMessage offStep = {};
  BatchRole stepFocus = BatchRole::DripMin;
};

// One entry box of a time pair: its hint, what its focus selects, and its rule.
struct TimeBoxRow {
  BatchRole box;
  std::string_view hint;
  bool selectFirstCharOnly;
  std::variant<MinuteRule, SecondRule> rule;
};

// GotFocus of a row's box: the hint into the prompt line, the text selected.
void focusTimeBox(const BatchColumn& column, Label& prompt, const TimeBoxRow& row);
// LostFocus of a row's box: the row's rule, with its messages, corrections and
// focus returns.
void applyTimeRule(const BatchColumn& column, const TimeBoxRow& row);
// Binds GotFocus and LostFocus of each row's box in the column.
void bindTimeRules(BatchColumn& column, Label& prompt, std::span<const TimeBoxRow> rows);

}  // namespace qv
