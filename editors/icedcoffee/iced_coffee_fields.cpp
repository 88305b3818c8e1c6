#include "editors/icedcoffee/iced_coffee_fields.h"

#include <limits>

#include "editors/brew_mode_column.h"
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

// ---- number, name, volumes, gate and clean-out

// The box is always locked: it holds 999 or a loaded number. No upper limit: three
// characters and a 16-bit recipe number bound it already.
constexpr RecipeNumberRule kNumber{1, std::numeric_limits<double>::infinity(), NoNameNumber::StagedName};
constexpr RecipeNameRule kName;
constexpr VolumeRule kOunces{VolumeRule::Unit::Ounces, 10, 192, true, VolumeRule::Staging::NearestHalfOunce};
constexpr VolumeRule kLiters{VolumeRule::Unit::Liters, 0.3, 6, false, VolumeRule::Staging::NearestHalfOunce};
constexpr TenthsRule kGate{0.4, 99.9};
constexpr WholeNumberRule kCleanOut{0, 30};

constexpr FieldMessages kNumberMessages{
    .notNumber = {"Please Enter a Coffee Number From 1 To 999", kMixedCase},
    .outOfRange = {"Please Enter a Coffee Number From 1 To 999", kMixedCase},
    .notWhole = {"Please Enter an Integer Value From 1 To 999", kMixedCase},
};

// Each batch words and titles its ounce and liters refusals its own way.
constexpr FieldMessages ounceMessages(std::string_view title, std::string_view tooMuch) {
  return {.notNumber = {"Please Enter a Number Between 10.0 and 192.0 Ounces", title},
          .outOfRange = {tooMuch, title},
          .notStep = {"Please Enter a Value In Increments of 0.5 Ounces", title}};
}
constexpr FieldMessages literMessages(std::string_view tooMuch) {
  return {.notNumber = {"Please Enter a Number Between 0.3 and 6.0 Liters", kTwoBlanks},
          .outOfRange = {tooMuch, kTwoBlanks}};
}

constexpr FieldMessages kGateMessages{
    .notNumber = {"Please Enter A Time Between 0.4 And 99.9 Seconds", kMixedCase},
    .outOfRange = {"Please Enter A Time Between 0.4 And 99.9 Seconds", kMixedCase},
};
constexpr FieldMessages kCleanOutMessages{
    .notNumber = {"Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixedCase},
    .outOfRange = {"Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixedCase},
    .notWhole = {"Please Enter an Integer Value Between 0 and 30", kMixedCase},
};

constexpr std::string_view kOunceHint = "Enter 0 For Off Or A Volume Between 10 And 192 Oz.";
constexpr std::string_view kLiterHint = "Enter 0 For Off Or A Volume Between .3 And 6 Liters";
constexpr std::string_view kGateHint = "Enter A Time Between 0.4 And 99.9 Seconds";
constexpr std::string_view kCleanOutHint = "Enter A Time Between 0 And 30 Seconds";

constexpr auto kBoxRows = std::to_array<FieldRuleRow>({
    {headerField(HeaderBox::Name), "Enter a Coffee Name Using 16 Characters or Less", &kName},
    // No hint: the focus empties the hint line.
    {headerField(HeaderBox::Number), "", &kNumber, kNumberMessages},

    {columnField(kHalf, R::VolumeOunces), kOunceHint, &kOunces,
     ounceMessages(kTwoBlanks, "Please Enter a Value No Greater Than 192.0 Ounces")},
    {columnField(kFull, R::VolumeOunces), kOunceHint, &kOunces,
     ounceMessages(kMixedCase, "Please Enter a Value No Greater Than 192 Oz.")},
    {columnField(kHalf, R::VolumeLiters), kLiterHint, &kLiters,
     literMessages("Please Enter a Value No Greater Than 6.0 Liters")},
    {columnField(kFull, R::VolumeLiters), kLiterHint, &kLiters,
     literMessages("Please Enter a Value No Greater Than and 6 Liters")},

    {columnField(kHalf, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kFull, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kHalf, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
    {columnField(kFull, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
});

// ---- time pairs

// Pulse-brew and pre-infusion: up to 4:00 in both batches. The pulse on times take
// any second; the off times and the pre-infusion times have the 0:05 floor, where
// the Half pulse off time is corrected to 0:10 (its message still says 0:05).
constexpr TimePairLimits kPulseLimits{4, LargestMinute::SecondsBecomeZero, false, true};
constexpr MinuteRule kPulseMinutes{kPulseLimits};
constexpr SecondRule kPlainSeconds{kPulseLimits, {}};
constexpr SecondRule kFloorSeconds{kPulseLimits, {.floorText = "05"}};
constexpr SecondRule kHalfOffSeconds{kPulseLimits, {.floorText = "10"}};

// Easy Pulse brew time: 0:00 to 10:00; drip-out: 0:00 to 5:00 in 5-second steps.
// 0:00 switches neither off.
constexpr TimePairLimits kBrewLimits{10, LargestMinute::SecondsBecomeZero, false, false};
constexpr TimePairLimits kDripLimits{5, LargestMinute::SecondsBecomeZero, false, false};
constexpr MinuteRule kBrewMinutes{kBrewLimits};
constexpr SecondRule kBrewSeconds{kBrewLimits, {.bareFirst = false}};
constexpr MinuteRule kDripMinutes{kDripLimits};
constexpr SecondRule kDripSeconds{kDripLimits, {.bareFirst = false, .step = 5}};

constexpr std::string_view kOffOrTime = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";
constexpr std::string_view kFloorRange = "Time Entered Must Be Between 0:05 and 4:00";
constexpr std::string_view kPlainRange = "Time Entered Must Be Between 0:00 and 4:00";
constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

// One pair's boxes: each box's hint, the minute box's two messages and the second
// box's refusal, and its floor ("": none).
struct PairTexts {
  std::string_view minuteHint;
  std::string_view notNumber;
  std::string_view outOfRange;
  std::string_view secondHint;
  std::string_view secondRange;
  const SecondRule* seconds;
};

constexpr PairTexts kPreTexts{kOffOrTime,
                              "Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                              "Please Enter a Value Between 0 and 4 For PreInfusion Minutes",
                              kOffOrTime,
                              kFloorRange,
                              &kFloorSeconds};

// Per batch: first on, off, last on. The quirks of wording (two blanks after
// "Enter", a hint in place of a message) are the boxes' own.
constexpr PairTexts kHalfPulse[] = {
    {"Enter A Time Between 0:00 And 4:00", "Please Enter A Time Between 0:00 And 4:00",
     "Please Enter A Time Between 0:00 And 4:00", "Please Enter A Time Between 0:00 And 4:00", kPlainRange,
     &kPlainSeconds},
    {"Enter A Time Between 0:05 And 4:00", "Please Enter A Time Between 0:05 And 4:00",
     "Please Enter A Time Between 0:05 And 4:00", "Please Enter A Time Between 0:05 And 4:00", kFloorRange,
     &kHalfOffSeconds},
    {kOffOrTime, "Please Enter A Time Between 0:00 And 4:00", "Please Enter a Value Between 0 and 4",
     "Enter A Time Between 0:00 And 4:00", kPlainRange, &kPlainSeconds},
};
constexpr PairTexts kFullPulse[] = {
    {kOffOrTime, "Please Enter  A Time Between 0:05 And 4:00", "Please Enter  A Time Between 0:00 And 4:00",
     kOffOrTime, kPlainRange, &kPlainSeconds},
    {kOffOrTime, "Enter A Time Between 0:05 And 4:00", "Enter A Time Between 0:05 And 4:00", kOffOrTime, kFloorRange,
     &kFloorSeconds},
    {kOffOrTime, "Please Enter a Number Between 0 and 4 For Pulse Brew Minutes",
     "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes", kOffOrTime, kPlainRange, &kPlainSeconds},
};

constexpr std::array<FieldRuleRow, 2> pairRows(int column, R minutes, R seconds, const PairTexts& t) {
  FieldMessages refusals = secondBoxRefusals({t.secondRange, kMixedCase}, {kTooGreat59, kMixedCase});
  if (t.seconds != &kPlainSeconds) refusals.belowFloor = {t.secondRange, kUpperCase};
  return {minuteBoxRow(columnField(column, minutes), t.minuteHint, kPulseMinutes, {t.notNumber, kMixedCase},
                       {t.outOfRange, kMixedCase}),
          FieldRuleRow{columnField(column, seconds), t.secondHint, t.seconds, refusals}};
}

constexpr std::array<FieldRuleRow, 4> brewAndDripRows(int column) {
  constexpr std::string_view brewHint = "Enter A Time Between 0:00 And 10:00";
  constexpr std::string_view dripHint = "Enter A Time Between 0:00 And 5:00";
  FieldMessages dripSeconds =
      secondBoxRefusals({"Time Entered Must Be Between 0:00 and 5:00", kMixedCase}, {kTooGreat59, kMixedCase});
  dripSeconds.notStep = {"Time Entered Must Be In 5 Second Increments", kUpperCase};
  return {minuteBoxRow(columnField(column, R::BrewMin), brewHint, kBrewMinutes,
                       {"Please Enter A Time Between 0:00 And 10:00", kMixedCase},
                       {"Please Enter a Value Between 0 and 10", kMixedCase}),
          FieldRuleRow{columnField(column, R::BrewSec), brewHint, &kBrewSeconds,
                       secondBoxRefusals({"Time Entered Must Be Between 0:00 and 10:00", kMixedCase},
                                         {kTooGreat59, kMixedCase})},
          minuteBoxRow(columnField(column, R::DripMin), dripHint, kDripMinutes,
                       {"Please Enter a Number Between 0 and 5 For Drip Time Minutes", kMixedCase},
                       {"Please Enter a Value Between 0 and 5 For Drip Time Minutes", kMixedCase}),
          FieldRuleRow{columnField(column, R::DripSec), dripHint, &kDripSeconds, dripSeconds}};
}

constexpr auto timeRows(int column, const PairTexts (&pulse)[3]) {
  return joinRows(pairRows(column, R::PulseFirstOnMin, R::PulseFirstOnSec, pulse[0]),
                  pairRows(column, R::PulseOffMin, R::PulseOffSec, pulse[1]),
                  pairRows(column, R::PulseLastOnMin, R::PulseLastOnSec, pulse[2]),
                  pairRows(column, R::PreOnMin, R::PreOnSec, kPreTexts),
                  pairRows(column, R::PreOffMin, R::PreOffSec, kPreTexts), brewAndDripRows(column));
}

constexpr auto kRows = joinRows(kBoxRows, kIcedCoffeeDilutionRows, kIcedCoffeeDilutionDelayRows, timeRows(kHalf, kHalfPulse),
                                timeRows(kFull, kFullPulse));

// ---- brew modes: the batches differ only in the pulse first-on time a double
// click opens; Easy Pulse opens at 3:00, a brew time the recipe carries at once.

constexpr OpeningTime kHalfOpening[] = {
    {R::PulseFirstOnDisplay, "0", "05"}, {R::PulseOffDisplay, "0", "10"}, {R::PulseLastOnDisplay, "0", "15"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};
constexpr OpeningTime kFullOpening[] = {
    {R::PulseFirstOnDisplay, "0", "45"}, {R::PulseOffDisplay, "0", "10"}, {R::PulseLastOnDisplay, "0", "15"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

constexpr BrewModeColumnSpec kBrewModes[] = {
    {kHalfOpening, std::nullopt},
    // The Full last-on box marks a change on a single click; a click on any other
    // display box changes nothing.
    {kFullOpening, R::PulseLastOnDisplay},
};

}  // namespace

const RecipeEditorProfile kIcedCoffeeEditorProfile{
    .caption = "ZELK Quorvane Recipe System",
    .numberPattern = "000",
    .volumeCaptions = {"Brew Ounces", "Brew Liters"},
    .noNameWord = "NoName",
    .fields = kRows,
    .brewModes = kBrewModes,
    .unitAndBatchOptionsShareGroup = true,
    .activationKeepsChangedFlag = true,
    .unitSwitchBlanksHint = true,
};

}  // namespace qv
