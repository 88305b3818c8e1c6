#include "editors/twobatch/two_batch_fields.h"

#include <array>

#include "editors/brew_mode_column.h"
#include "editors/time_rules.h"

namespace qv {

namespace {

using R = BatchRole;

// The brand in the titles is written three ways; each message keeps its own.
constexpr std::string_view kMixedCase = "Zelk Quorvane System";
constexpr std::string_view kUpperCase = "ZELK Quorvane System";
constexpr std::string_view kTwoBlanks = "ZELK  Quorvane System";

constexpr RecipeNumberRule kNumber{1, 998};
constexpr RecipeNameRule kName;
constexpr VolumeRule kOunces{VolumeRule::Unit::Ounces, 10, 224, true, true};
constexpr VolumeRule kLiters{VolumeRule::Unit::Liters, 0.3, 6.6, false, true};
constexpr WholeNumberRule kBypass{0, 90};
constexpr WholeNumberRule kCleanOut{0, 30};
constexpr TenthsRule kGate{0.4, 99.9};

constexpr FieldMessages kNumberMessages{
    .notNumber = {"Please Enter a Coffee Number From 1 To 998", kMixedCase},
    .outOfRange = {"Please Enter a Coffee Number From 1 To 998", kMixedCase},
    .notWhole = {"Please Enter an Integer Value From 1 To 998", kMixedCase},
};

// The Half ounce box titles its messages as the liters boxes do, the Full one not.
constexpr FieldMessages ounceMessages(std::string_view title) {
  return {.notNumber = {"Please Enter a Number Between 10.0 and 224.0 Ounces", title},
          .outOfRange = {"Please Enter a Value No Greater Than 224 Oz.", title},
          .notStep = {"Please Enter a Value In Increments of 0.5 Ounces", title}};
}

constexpr FieldMessages kLiterMessages{
    .notNumber = {"Please Enter a Number Between 0.3 and 6.6 Liters", kTwoBlanks},
    .outOfRange = {"Please Enter a Value No Greater Than 6.6 Liters", kTwoBlanks},
};

constexpr FieldMessages kBypassMessages{
    .notNumber = {"Please Enter a Number Between 0 and 90 For Bypass", kMixedCase},
    .outOfRange = {"Please Enter a Value Between 0 and 90 For Bypass", kMixedCase},
    .notWhole = {"Please Enter an Integer Value Between 0 and 90", kMixedCase},
};

constexpr FieldMessages kCleanOutMessages{
    .notNumber = {"Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixedCase},
    .outOfRange = {"Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixedCase},
    .notWhole = {"Please Enter an Integer Value Between 0 and 30", kMixedCase},
};

constexpr FieldMessages kGateMessages{
    .notNumber = {"Please Enter A Time Between 0.4 And 99.9 Seconds", kMixedCase},
    .outOfRange = {"Please Enter A Time Between 0.4 And 99.9 Seconds", kMixedCase},
};

constexpr std::string_view kOunceHint = "Enter 0 For Off Or A Volume Between 10 And 224 Oz.";
constexpr std::string_view kLiterHint = "Enter 0 For Off Or A Volume Between .3 And 6.6 Liters";
constexpr std::string_view kBypassHint = "Enter a Number Between 0 And 90 For Bypass";
constexpr std::string_view kGateHint = "Enter A Time Between 0.4 And 99.9 Seconds";
constexpr std::string_view kCleanOutHint = "Enter A Time Between 0 And 30 Seconds";

constexpr int kHalf = 0;
constexpr int kFull = 1;

constexpr auto kBoxRows = std::to_array<FieldRuleRow>({
    {headerField(HeaderBox::Name), "Enter a Coffee Name Using 16 Characters or Less", &kName},
    {headerField(HeaderBox::Number), "Enter a Coffee Number Between 001 and 998", &kNumber, kNumberMessages},

    {columnField(kHalf, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kTwoBlanks)},
    {columnField(kFull, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kMixedCase)},
    {columnField(kHalf, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
    {columnField(kFull, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},

    {columnField(kHalf, R::Bypass), kBypassHint, &kBypass, kBypassMessages},
    {columnField(kFull, R::Bypass), kBypassHint, &kBypass, kBypassMessages},

    {columnField(kHalf, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kFull, R::Gate), kGateHint, &kGate, kGateMessages},

    {columnField(kHalf, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
    {columnField(kFull, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
});

// ---- time pairs

// Pulse-brew and pre-infusion: up to 4:00 (a one-digit minute box holds no
// fraction); 0:05 is the shortest only where the brewer needs it: the pre-infusion
// times and the pulse off time. The pulse on times take any second.
constexpr TimePairLimits kPulseLimits{4, LargestMinute::SecondsBecomeZero, false, true};
constexpr MinuteRule kPulseMinutes{kPulseLimits};
constexpr SecondRule kFloorSeconds{kPulseLimits, {.floorText = "05"}};
constexpr SecondRule kPlainSeconds{kPulseLimits, {}};

// Brew time: 0:00 to 10:00; drip-out: 0:00 to 5:00 in 5-second steps. 0:00 switches
// nothing off.
constexpr TimePairLimits kBrewLimits{10, LargestMinute::SecondsBecomeZero, false, false};
constexpr TimePairLimits kDripLimits{5, LargestMinute::SecondsBecomeZero, false, false};
constexpr MinuteRule kBrewMinutes{kBrewLimits};
constexpr SecondRule kBrewSeconds{kBrewLimits, {.bareFirst = false}};
constexpr MinuteRule kDripMinutes{kDripLimits};
constexpr SecondRule kDripSeconds{kDripLimits, {.bareFirst = false, .step = 5}};

// Every pulse and pre-infusion box shows the floor's hint, also where no floor applies.
constexpr std::string_view kPulseHint = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";
constexpr std::string_view kFloorRange = "Time Entered Must Be Between 0:05 and 4:00";
constexpr std::string_view kPlainRange = "Time Entered Must Be Between 0:00 and 4:00";
constexpr std::string_view kBrewHint = "Enter A Time Between 0:00 And 10:00";
constexpr std::string_view kDripHint = "Enter A Time Between 0:00 And 5:00";
constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

// Each minute box's two messages, as the boxes have always worded them.
struct MinuteTexts {
  std::string_view notNumber;
  std::string_view outOfRange;
};
constexpr MinuteTexts kPulseMinuteTexts{"Please Enter a Number Between 0 and 4 For Pulse Brew Minutes",
                                        "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};
constexpr MinuteTexts kPreMinuteTexts{"Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                                      "Please Enter a Value Between 0 and 4 For PreInfusion Minutes"};
constexpr MinuteTexts kHalfPulseOffTexts{"Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00",
                                         "Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00"};
constexpr MinuteTexts kHalfPulseLastOnTexts{"Enter 0:00 For Off Or A Time Between 0:05 And 4:00",
                                            "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};
constexpr MinuteTexts kFullPulseOffTexts{"Enter A Time Between 0:05 And 4:00",
                                         "Enter 0:00 For Off Or A Time Between 0:05 And 4:00"};
constexpr MinuteTexts kBrewMinuteTexts{"Please Enter A Time Between 0:00 And 10:00",
                                       "Please Enter a Value Between 0 and 10"};
constexpr MinuteTexts kDripMinuteTexts{"Please Enter a Number Between 0 and 5 For Drip Time Minutes",
                                       "Please Enter a Value Between 0 and 5 For Drip Time Minutes"};

constexpr FieldRuleRow minuteRow(int column, R minutes, std::string_view hint, const MinuteRule& rule,
                                 MinuteTexts texts, FocusSelection selects = FocusSelection::WholeText) {
  return minuteBoxRow(columnField(column, minutes), hint, rule, {texts.notNumber, kMixedCase},
                      {texts.outOfRange, kMixedCase}, selects);
}

// A second box of a pulse or pre-infusion pair: plain, or with the 0:05 floor.
constexpr FieldRuleRow pulseSecondRow(int column, R seconds, bool floor) {
  FieldMessages messages = secondBoxRefusals({floor ? kFloorRange : kPlainRange, kMixedCase}, {kTooGreat59, kMixedCase});
  if (floor) messages.belowFloor = {kFloorRange, kUpperCase};
  return {columnField(column, seconds), kPulseHint, floor ? &kFloorSeconds : &kPlainSeconds, messages};
}

// One column's time rows; the columns differ in the pulse off and last-on minute texts.
constexpr std::array<FieldRuleRow, 14> timeRows(int column, MinuteTexts pulseOff, MinuteTexts pulseLastOn) {
  FieldMessages dripSeconds =
      secondBoxRefusals({"Time Entered Must Be Between 0:00 and 5:00", kMixedCase}, {kTooGreat59, kMixedCase});
  dripSeconds.notStep = {"Time Entered Must Be In 5 Second Increments", kUpperCase};
  return {minuteRow(column, R::PulseFirstOnMin, kPulseHint, kPulseMinutes, kPulseMinuteTexts),
          pulseSecondRow(column, R::PulseFirstOnSec, false),
          minuteRow(column, R::PulseOffMin, kPulseHint, kPulseMinutes, pulseOff),
          pulseSecondRow(column, R::PulseOffSec, true),
          minuteRow(column, R::PulseLastOnMin, kPulseHint, kPulseMinutes, pulseLastOn),
          pulseSecondRow(column, R::PulseLastOnSec, false),
          minuteRow(column, R::PreOnMin, kPulseHint, kPulseMinutes, kPreMinuteTexts),
          pulseSecondRow(column, R::PreOnSec, true),
          minuteRow(column, R::PreOffMin, kPulseHint, kPulseMinutes, kPreMinuteTexts),
          pulseSecondRow(column, R::PreOffSec, true),
          minuteRow(column, R::BrewMin, kBrewHint, kBrewMinutes, kBrewMinuteTexts),
          FieldRuleRow{columnField(column, R::BrewSec), kBrewHint, &kBrewSeconds,
                       secondBoxRefusals({"Time Entered Must Be Between 0:00 and 10:00", kMixedCase},
                                         {kTooGreat59, kMixedCase})},
          // The one-digit drip minute box selects its first character: its whole value.
          minuteRow(column, R::DripMin, kDripHint, kDripMinutes, kDripMinuteTexts, FocusSelection::FirstCharacter),
          FieldRuleRow{columnField(column, R::DripSec), kDripHint, &kDripSeconds, dripSeconds}};
}

constexpr auto kRows = joinRows(kBoxRows, timeRows(kHalf, kHalfPulseOffTexts, kHalfPulseLastOnTexts),
                                timeRows(kFull, kFullPulseOffTexts, kPulseMinuteTexts));

// ---- brew modes: a pulse time opens at 0:40 on, 0:10 off, 0:05 last on

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "40"}, {R::PulseOffDisplay, "0", "10"}, {R::PulseLastOnDisplay, "0", "05"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

constexpr BrewModeColumnSpec kBrewModes[] = {
    {kOpeningTimes, std::nullopt},
    // The Full last-on box marks a change on a single click; a click on any other
    // display box changes nothing.
    {kOpeningTimes, R::PulseLastOnDisplay},
};

}  // namespace

const RecipeEditorProfile kTwoBatchEditorProfile{
    .caption = "ZELK Quorvane Recipe System",
    .numberPattern = "000",
    .volumeCaptions = {"Brew Ounces", "Brew Liters"},
    .noNameWord = "NoName",
    .fields = kRows,
    .brewModes = kBrewModes,
    .unitAndBatchOptionsShareGroup = true,
    .activationKeepsChangedFlag = true,
    .unitSwitchBlanksHint = false,
};

}  // namespace qv
