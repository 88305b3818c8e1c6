/*
 * Generates the time-box rows of the Half and Full columns at compile time. Five pairs have a
 * display box and a limit of 4:00; brew time and drip-out have no display box and limits of their
 * own. Each pair passes through a minute-row and a second-row builder, and columnRows sets the
 * results in a fixed order. The two columns differ just in the message texts handed to columnRows.
 */
#include "editors/twobatch/two_batch_times.h"

namespace qv {

namespace {

using R = BatchRole;

// Two spellings are in use: the floor and step messages take kZELK, the other refusals kZelk. They
// are not interchangeable if the messages are to stay as they are.
constexpr std::string_view kZelk = "Zelk Quorvane System";
constexpr std::string_view kZELK = "ZELK Quorvane System";

// ---- brew modes: a pulse time opens at 0:40 on, 0:10 off, 0:05 last on

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "40"}, {R::PulseOffDisplay, "0", "10"}, {R::PulseLastOnDisplay, "0", "05"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

// ---- pulse-brew and pre-infusion pairs: up to 4:00; 0:05 the shortest only where
// the brewer needs it (pre-infusion on and off, pulse off)

// Every box shows the floor's hint, also where no floor applies.
constexpr std::string_view kPulseHint = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";
// Serves twice: as the refusal for pairs with a floor and as the message of the floor itself.
constexpr std::string_view kFloorRange = "Time Entered Must Be Between 0:05 and 4:00";
constexpr std::string_view kPlainRange = "Time Entered Must Be Between 0:00 and 4:00";
constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

// Each minute box's two messages, as the boxes have always worded them.
struct MinuteTexts {
  std::string_view notNumber;
  std::string_view outOfRange;
};
constexpr MinuteTexts kPulseMinutes{"Please Enter a Number Between 0 and 4 For Pulse Brew Minutes",
                                    "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};
constexpr MinuteTexts kPreMinutes{"Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                                  "Please Enter a Value Between 0 and 4 For PreInfusion Minutes"};
constexpr MinuteTexts kHalfPulseOffMinutes{"Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00",
                                           "Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00"};
constexpr MinuteTexts kHalfPulseLastOnMinutes{"Enter 0:00 For Off Or A Time Between 0:05 And 4:00",
                                              "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};
constexpr MinuteTexts kFullPulseOffMinutes{"Enter A Time Between 0:05 And 4:00",
                                           "Enter 0:00 For Off Or A Time Between 0:05 And 4:00"};

// A minute box and a second box, tied to the display box that shows their time. The floor flag
// decides the second row's range text and its replacement value: with it, 0:03 becomes 0:05, while
// 0:00 still means off.
struct ModePair {
  R display, minutes, seconds;
  MinuteTexts texts;
  bool floor;  // 1 to 4 seconds under 0 minutes become 0:05
};

// The minute rule names its second box because the two depend on each other: at the largest
// minute, 4, the seconds are to become zero, so 4:30 comes down to 4:00.
constexpr TimeBoxRow minuteRow(const ModePair& p) {
  return {p.minutes, kPulseHint, false,
          MinuteRule{.seconds = p.seconds,
                     .largest = 4,
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = false,
                     .display = p.display,
                     .notNumber = {p.texts.notNumber, kZelk},
                     .outOfRange = {p.texts.outOfRange, kZelk}}};
}

// The counterpart of minuteRow, with the same limit and the same treatment at 4 minutes; change
// the two together, or the boxes of a pair will disagree.
constexpr TimeBoxRow secondRow(const ModePair& p) {
  // A pair without a floor must not quote 0:05 as its lowest time, so it gets the text that starts
  // at 0:00.
  const std::string_view range = p.floor ? kFloorRange : kPlainRange;
  return {p.seconds, kPulseHint, false,
          SecondRule{.minutes = p.minutes,
                     .largestMinute = 4,
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = false,
                     .display = p.display,
                     .refused = {range, kZelk},
                     .tooGreat = {kTooGreat59, kZelk},
                     .floorText = p.floor ? std::string_view("05") : std::string_view(),
                     .floor = {kFloorRange, kZELK}}};
}

// ---- brew-time (0:00 to 10:00) and drip-out (0:00 to 5:00, 5-second steps) pairs

struct LongPair {
  // A pair without a display box. Limit, hint, messages and step vary here, where ModePair has
  // them fixed. The constants below fill it by position, so the order of the members matters.
  R minutes, seconds;
  int top;  // the largest minute
  std::string_view hint;
  MinuteTexts texts;
  std::string_view refused;
  // Seconds must be a multiple of this: with 5, 0:10 fits and 0:07 does not; with 1, any whole
  // second fits.
  int step;
  bool firstCharOnly;  // a one-digit minute box selects its whole value
};

constexpr LongPair kBrew{R::BrewMin,
                         R::BrewSec,
                         10,
                         "Enter A Time Between 0:00 And 10:00",
                         {"Please Enter A Time Between 0:00 And 10:00", "Please Enter a Value Between 0 and 10"},
                         "Time Entered Must Be Between 0:00 and 10:00",
                         1,
                         false};
// Drip-out is the pair with a real step, 5 seconds, and the one whose minute box sets
// firstCharOnly; its largest minute, 5, has a single digit.
constexpr LongPair kDrip{R::DripMin,
                         R::DripSec,
                         5,
                         "Enter A Time Between 0:00 And 5:00",
                         {"Please Enter a Number Between 0 and 5 For Drip Time Minutes",
                          "Please Enter a Value Between 0 and 5 For Drip Time Minutes"},
                         "Time Entered Must Be Between 0:00 and 5:00",
                         5,
                         true};

// The cast is needed because braces don't allow an int that isn't a constant expression to narrow
// to double.
constexpr TimeBoxRow longMinuteRow(const LongPair& p) {
  return {p.minutes, p.hint, p.firstCharOnly,
          MinuteRule{.seconds = p.seconds,
                     .largest = static_cast<double>(p.top),
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = false,
                     .display = std::nullopt,
                     .notNumber = {p.texts.notNumber, kZelk},
                     .outOfRange = {p.texts.outOfRange, kZelk}}};
}

// No floor is set, so short times such as 0:03 are not raised. The step message and its focus on
// the drip minutes are filled in for brew time too, but with a step of 1 no whole second is off
// the step.
constexpr TimeBoxRow longSecondRow(const LongPair& p) {
  return {p.seconds, p.hint, false,
          SecondRule{.minutes = p.minutes,
                     .largestMinute = static_cast<double>(p.top),
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = false,
                     .display = std::nullopt,
                     .refused = {p.refused, kZelk},
                     .tooGreat = {kTooGreat59, kZelk},
                     .bareFirst = false,
                     .step = p.step,
                     .offStep = {"Time Entered Must Be In 5 Second Increments", kZELK},
                     .stepFocus = R::DripMin}};
}

// One column's rows; the columns differ only in the pulse-off and last-on minute texts.
constexpr std::array<TimeBoxRow, 14> columnRows(MinuteTexts pulseOff, MinuteTexts pulseLastOn) {
  // Pulse off and both pre-infusion times have the floor; first on and last on do not. The two
  // parameters go to pulse off and last on, the places where Half and Full differ in wording.
  const ModePair pairs[] = {
      {R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec, kPulseMinutes, false},
      {R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec, pulseOff, true},
      {R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec, pulseLastOn, false},
      {R::PreOnDisplay, R::PreOnMin, R::PreOnSec, kPreMinutes, true},
      {R::PreOffDisplay, R::PreOffMin, R::PreOffSec, kPreMinutes, true},
  };
  // Five mode pairs and two long pairs with two rows each make 14. Another pair changes that
  // number here, in the header and in both definitions below. A minute row stands directly before
  // its second row.
  return {minuteRow(pairs[0]), secondRow(pairs[0]), minuteRow(pairs[1]),  secondRow(pairs[1]),
          minuteRow(pairs[2]), secondRow(pairs[2]), minuteRow(pairs[3]),  secondRow(pairs[3]),
          minuteRow(pairs[4]), secondRow(pairs[4]), longMinuteRow(kBrew), longSecondRow(kBrew),
          longMinuteRow(kDrip), longSecondRow(kDrip)};
}

}  // namespace

// Index 0 is Half and 1 is Full; both open with the same times.
const BrewModeColumnSpec kTwoBatchBrewModes[2] = {
    {kOpeningTimes, std::nullopt},
    // The Full last-on box marks a change on a single click; a click on any other
    // display box changes nothing.
    {kOpeningTimes, R::PulseLastOnDisplay},
};

// constinit makes the build fail if the table can't be computed at compile time, so it is ready
// before any run-time initialization reads it.
constinit const std::array<TimeBoxRow, 14> kTwoBatchHalfTimes =
    columnRows(kHalfPulseOffMinutes, kHalfPulseLastOnMinutes);
// Full uses the common pulse-minute texts for last on, where Half has its own.
constinit const std::array<TimeBoxRow, 14> kTwoBatchFullTimes = columnRows(kFullPulseOffMinutes, kPulseMinutes);

}  // namespace qv
