#include "editors/icedtea/iced_tea_fields.h"

#include <array>

#include "editors/brew_mode_column.h"
#include "editors/dilution_delay_rules.h"
#include "editors/dilution_rules.h"
#include "editors/time_rules.h"

namespace qv {

namespace {

using R = BatchRole;

// The brand in the titles is written three ways; each message keeps its own.
constexpr std::string_view kMixedCase = "Zelk Quorvane System";
constexpr std::string_view kUpperCase = "ZELK Quorvane System";
constexpr std::string_view kTwoBlanks = "ZELK  Quorvane System";

constexpr int kHalf = 0;
constexpr int kFull = 1;

// ---- number, name, volumes

// The three fixed teas: their numbers and names lock the boxes that show them.
constexpr std::string_view kFixedTeaNumbers[] = {"2000", "2001", "2002"};
constexpr std::string_view kFixedTeaNames[] = {"TEA 1", "TEA 2", "TEA 3"};

constexpr LockingNumberRule kNumber{kFixedTeaNumbers, 1001, 1999, kNumberedTeaWord};
constexpr RecipeNameRule kName{kFixedTeaNames, true};
constexpr VolumeRule kOunces{VolumeRule::Unit::Ounces, 10, 135, true};
constexpr VolumeRule kLiters{VolumeRule::Unit::Liters, 0.3, 4, false};

constexpr std::string_view kNumberHint = "Please Enter a Number From 1001 To 1999";
constexpr FieldMessages kNumberMessages{
    .notNumber = {kNumberHint, kMixedCase},
    .outOfRange = {kNumberHint, kMixedCase},
    .notWhole = {"Please Enter an Integer Value From 1001 To 1999", kMixedCase},
};

// The Half ounce box titles its messages as the liters boxes do, the Full one not.
constexpr FieldMessages ounceMessages(std::string_view title) {
  return {.notNumber = {"Please Enter a Number Between 10.0 and 135.0 Ounces", title},
          .outOfRange = {"Please Enter a Value No Greater Than 135 Oz.", title},
          .notStep = {"Please Enter a Value In Increments of 0.5 Ounces", title}};
}
constexpr FieldMessages kLiterMessages{
    .notNumber = {"Please Enter a Number Between 0.3 and 4.0 Liters", kTwoBlanks},
    .outOfRange = {"Please Enter a Value No Greater Than 4 Liters", kTwoBlanks},
};
constexpr std::string_view kOunceHint = "Enter 0 For Off Or A Volume Between 10 And 135 Oz.";
constexpr std::string_view kLiterHint = "Enter 0 For Off Or A Volume Between .3 And 4 Liters";

constexpr auto kBoxRows = std::to_array<FieldRuleRow>({
    {headerField(HeaderBox::Name), "Enter a Name Using 16 Characters or Less", &kName},
    {headerField(HeaderBox::Number), kNumberHint, &kNumber, kNumberMessages},
    {columnField(kHalf, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kTwoBlanks)},
    {columnField(kFull, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kMixedCase)},
    {columnField(kHalf, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
    {columnField(kFull, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
});

// ---- time pairs

// Pulse first-on and last-on: up to 1:00; pulse off: 0:00 to 0:20, a minute box
// that only takes 0; pre-infusion: up to 4:00. 0:00 puts the "OFF" box back.
constexpr TimePairLimits kPulseOnLimits{1, LargestMinute::SecondsBecomeZero, false, true};
constexpr TimePairLimits kPulseOffLimits{0, LargestMinute::NoCap, false, true};
constexpr TimePairLimits kPreLimits{4, LargestMinute::SecondsBecomeZero, false, true};
// Brew time up to 10:00, drip-out up to 5:00 in 5-second steps; 0:00 switches
// nothing off (the Easy Pulse box never comes back by a time).
constexpr TimePairLimits kBrewLimits{10, LargestMinute::SecondsBecomeZero, false, false};
constexpr TimePairLimits kDripLimits{5, LargestMinute::SecondsBecomeZero, false, false};

constexpr MinuteRule kPulseOnMinutes{kPulseOnLimits};
constexpr MinuteRule kPulseOffMinutes{kPulseOffLimits};
constexpr MinuteRule kPreMinutes{kPreLimits};
constexpr MinuteRule kBrewMinutes{kBrewLimits};
constexpr MinuteRule kDripMinutes{kDripLimits};

constexpr SecondRule kPulseOnFloorSeconds{kPulseOnLimits, {.floorText = "05"}};
constexpr SecondRule kPulseOnPlainSeconds{kPulseOnLimits, {}};
// Half pulse off answers 21 to 59 with its range message, Full anything above 20
// with its own and keeps the floor.
constexpr SecondRule kHalfPulseOffSeconds{kPulseOffLimits, {.rangeTop = 20}};
constexpr SecondRule kFullPulseOffSeconds{kPulseOffLimits, {.rangeTop = 20, .greatest = 20, .floorText = "05"}};
constexpr SecondRule kPreSeconds{kPreLimits, {.floorText = "05"}};
constexpr SecondRule kBrewSeconds{kBrewLimits, {.bareFirst = false}};
constexpr SecondRule kDripSeconds{kDripLimits, {.bareFirst = false, .step = 5}};

constexpr std::string_view kPulseOnHint = "Enter 0:00 For Off Or A Time Between 0:05 And 1:00";
constexpr std::string_view kPulseOffHint = "Enter 0:00 For Off Or A Time Between 0:05 And 0:20";
constexpr std::string_view kPreHint = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";
constexpr std::string_view kBrewHint = "Enter A Time Between 0:00 And 10:00";
constexpr std::string_view kDripHint = "Enter A Time Between 0:00 And 5:00";
constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

struct MinuteTexts {
  std::string_view notNumber;
  std::string_view outOfRange;
};
constexpr MinuteTexts kPulseMinuteTexts{"Please Enter a Number Between 0 and 1 For Pulse Brew Minutes",
                                        "Please Enter a Value Between 0 and 1 For Pulse Brew Minutes"};
constexpr MinuteTexts kPreMinuteTexts{"Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                                      "Please Enter a Value Between 0 and 4 For PreInfusion Minutes"};
// The two pulse-off minute boxes word the same rule differently.
constexpr MinuteTexts kHalfPulseOffTexts{"Please Enter A Time Between 0:05 And 0:20",
                                         "Please Enter A Time Between 0:05 And 0:20"};
constexpr MinuteTexts kFullPulseOffTexts{kPulseOffHint, kPulseOffHint};
constexpr MinuteTexts kBrewMinuteTexts{"Please Enter A Time Between 0:00 And 10:00",
                                       "Please Enter a Value Between 0 and 10"};
constexpr MinuteTexts kDripMinuteTexts{"Please Enter a Number Between 0 and 5 For Drip Time Minutes",
                                       "Please Enter a Value Between 0 and 5 For Drip Time Minutes"};

constexpr FieldRuleRow minuteRow(int column, R minutes, std::string_view hint, const MinuteRule& rule,
                                 MinuteTexts texts) {
  return minuteBoxRow(columnField(column, minutes), hint, rule, {texts.notNumber, kMixedCase},
                      {texts.outOfRange, kMixedCase});
}

// A second box: its range message, and the floor's correction under capital letters
// where it has one.
constexpr FieldRuleRow secondRow(int column, R seconds, std::string_view hint, const SecondRule& rule,
                                 std::string_view range, bool floor,
                                 std::string_view tooGreat = kTooGreat59) {
  FieldMessages messages = secondBoxRefusals({range, kMixedCase}, {tooGreat, kMixedCase});
  if (floor) messages.belowFloor = {range, kUpperCase};
  return {columnField(column, seconds), hint, &rule, messages};
}

constexpr std::string_view kPulseFloorRange = "Time Entered Must Be Between 0:05 and 1:00";
constexpr std::string_view kPulsePlainRange = "Time Entered Must Be Between 0:00 and 1:00";
constexpr std::string_view kPulseOffRange = "Time Entered Must Be Between 0:05 and 0:20";
constexpr std::string_view kPreRange = "Time Entered Must Be Between 0:05 and 4:00";

// The columns differ in the 0:05 floor (Half on its pulse first-on and last-on,
// Full on its pulse off), the Full first-on minute hint and the pulse-off texts.
constexpr std::array<FieldRuleRow, 14> timeRows(int column) {
  const bool half = column == kHalf;
  FieldMessages dripSeconds =
      secondBoxRefusals({"Time Entered Must Be Between 0:00 and 5:00", kMixedCase}, {kTooGreat59, kMixedCase});
  dripSeconds.notStep = {"Time Entered Must Be In 5 Second Increments", kUpperCase};
  const SecondRule& pulseOnSeconds = half ? kPulseOnFloorSeconds : kPulseOnPlainSeconds;
  const std::string_view pulseOnRange = half ? kPulseFloorRange : kPulsePlainRange;
  return {
      minuteRow(column, R::PulseFirstOnMin,
                half ? kPulseOnHint : "Enter 0:00 For Off Or A Time Between 0:00 And 1:00", kPulseOnMinutes,
                kPulseMinuteTexts),
      secondRow(column, R::PulseFirstOnSec, kPulseOnHint, pulseOnSeconds, pulseOnRange, half),
      minuteRow(column, R::PulseOffMin, kPulseOffHint, kPulseOffMinutes, half ? kHalfPulseOffTexts : kFullPulseOffTexts),
      half ? secondRow(column, R::PulseOffSec, "Enter A Time Between 0:05 And 0:20", kHalfPulseOffSeconds,
                       kPulseOffRange, false)
           : secondRow(column, R::PulseOffSec, kPulseOffHint, kFullPulseOffSeconds, kPulseOffRange, true,
                       "Seconds Entered May Not Be Greater Than 20"),
      minuteRow(column, R::PulseLastOnMin, kPulseOnHint, kPulseOnMinutes, kPulseMinuteTexts),
      secondRow(column, R::PulseLastOnSec, kPulseOnHint, pulseOnSeconds, pulseOnRange, half),
      minuteRow(column, R::PreOnMin, kPreHint, kPreMinutes, kPreMinuteTexts),
      secondRow(column, R::PreOnSec, kPreHint, kPreSeconds, kPreRange, true),
      minuteRow(column, R::PreOffMin, kPreHint, kPreMinutes, kPreMinuteTexts),
      secondRow(column, R::PreOffSec, kPreHint, kPreSeconds, kPreRange, true),
      minuteRow(column, R::BrewMin, kBrewHint, kBrewMinutes, kBrewMinuteTexts),
      secondRow(column, R::BrewSec, kBrewHint, kBrewSeconds, "Time Entered Must Be Between 0:00 and 10:00", false),
      minuteRow(column, R::DripMin, kDripHint, kDripMinutes, kDripMinuteTexts),
      FieldRuleRow{columnField(column, R::DripSec), kDripHint, &kDripSeconds, dripSeconds},
  };
}

constexpr auto kRows = joinRows(kBoxRows, kIcedTeaDilutionRows, kIcedTeaDilutionDelayRows, timeRows(kHalf),
                                timeRows(kFull));

// ---- brew modes: a double click opens pulse at 0:30 on, 0:15 off, 0:15 last on,
// pre-infusion at 0:05 and 0:05, and Easy Pulse at 0:00

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "30"}, {R::PulseOffDisplay, "0", "15"}, {R::PulseLastOnDisplay, "0", "15"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "0", "00"},
};

constexpr BrewModeColumnSpec kBrewModes[] = {
    {kOpeningTimes, std::nullopt},
    // The Full last-on box marks a change on a single click; a click on any other
    // display box changes nothing.
    {kOpeningTimes, R::PulseLastOnDisplay},
};

}  // namespace

const RecipeEditorProfile kIcedTeaEditorProfile{
    .caption = "ZELK Quorvane Recipe System",
    .numberPattern = "0000",
    .volumeCaptions = {"Brew Ounces", "Brew Liters"},
    .noNameWord = "NoName",
    .fields = kRows,
    .brewModes = kBrewModes,
    .unitAndBatchOptionsShareGroup = true,
    // Laying out a dedicated-funnel tag on activation neither clears a real edit's
    // mark nor sets one for the selection it restores.
    .activationKeepsChangedFlag = true,
    .unitSwitchBlanksHint = false,
};

}  // namespace qv
