/*
 * States the coffee editor's entry rules, messages and brew-mode settings as constant data. A
 * field row joins one box to its hint, its rule and its refusal messages. The rows for header,
 * volume, bypass and grinder boxes are written out, while timeRows builds the time rows for each
 * column, and joinRows puts them all into kRows. kCoffeeProfile gathers these rows with the
 * brew-mode table and is what the window passes to the shared editor. Rows point to the rules, so
 * the rules must be constants that live as long as the program.
 */
#include "editors/coffee/new_recipe_fields.h"

#include <array>

#include "editors/brew_mode_column.h"
#include "editors/time_rules.h"

namespace qv {

namespace {

using R = BatchRole;

// The brand in the titles is written three ways; each message keeps its own.
constexpr std::string_view kMixedCase = "Zelk Quorvane System";
constexpr std::string_view kUpperCase = "ZELK Quorvane System";
// Two blanks follow the first word. The liter messages and the small column's ounce messages use
// this title.
constexpr std::string_view kTwoBlanks = "ZELK  Quorvane System";

constexpr RecipeNumberRule kNumber{1, 998};
constexpr RecipeNameRule kName;
// The two volume ranges cover nearly the same amounts: 10 ounces are about 0.30 liters and 335
// ounces about 9.91. If one range changes, the other, the hints and the messages must follow,
// since the numbers are repeated in their texts.
constexpr VolumeRule kOunces{VolumeRule::Unit::Ounces, 10, 335, true};
constexpr VolumeRule kLiters{VolumeRule::Unit::Liters, 0.3, 9.9, false};
constexpr WholeNumberRule kBypass{0, 90};
constexpr WholeNumberRule kCleanOut{0, 30};
constexpr TenthsRule kGate{0.4, 99.9};

constexpr FieldMessages kNumberMessages{
    .notNumber = {"Please Enter a Coffee Number From 1 To 998", kMixedCase},
    .outOfRange = {"Please Enter a Coffee Number From 1 To 998", kMixedCase},
    .notWhole = {"Please Enter an Integer Value From 1 To 998", kMixedCase},
};

// The title is a parameter because the small column's differs from that of the other two. Ounces
// also have a step message, for half ounces; the liter messages below have none.
constexpr FieldMessages ounceMessages(std::string_view title) {
  return {.notNumber = {"Please Enter a Number Between 10.0 and 335.0 Ounces", title},
          .outOfRange = {"Please Enter a Value No Greater Than 335.0 Ounces", title},
          .notStep = {"Please Enter a Value In Increments of 0.5 Ounces", title}};
}

constexpr FieldMessages kLiterMessages{
    .notNumber = {"Please Enter a Number Between 0.3 and 9.9 Liters", kTwoBlanks},
    .outOfRange = {"Please Enter a Value No Greater Than 9.9 Liters", kTwoBlanks},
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

// This differs from kOunceHint in letter case alone.
constexpr std::string_view kSmallOunceHint = "Enter 0 for Off or a Volume Between 10 And 335 Oz.";
constexpr std::string_view kOunceHint = "Enter 0 For Off Or a Volume Between 10 And 335 Oz.";
constexpr std::string_view kLiterHint = "Enter 0 For Off Or a Volume Between .3 And 9.9 Liters";
constexpr std::string_view kBypassHint = "Enter a Number Between 0 And 90 For Bypass";
constexpr std::string_view kGateHint = "Enter A Time Between 0.4 And 99.9 Seconds";
constexpr std::string_view kCleanOutHint = "Enter A Time Between 0 And 30 Seconds";

// These numbers must agree with the order of the columns passed to finishDesign and with the order
// of the entries in kBrewModes.
constexpr int kSmall = 0;
constexpr int kMedium = 1;
constexpr int kLarge = 2;

// The three columns share one rule object per kind of box, so a changed limit applies to small,
// medium and large together. The name row has a rule but no messages.
constexpr auto kBoxRows = std::to_array<FieldRuleRow>({
    {headerField(HeaderBox::Name), "Enter a Coffee Name Using 16 Characters or Less", &kName},
    {headerField(HeaderBox::Number), "Enter a Coffee Number Between 001 and 998", &kNumber, kNumberMessages},

    {columnField(kSmall, R::VolumeOunces), kSmallOunceHint, &kOunces, ounceMessages(kTwoBlanks)},
    {columnField(kMedium, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kMixedCase)},
    {columnField(kLarge, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kMixedCase)},
    {columnField(kSmall, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
    {columnField(kMedium, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
    {columnField(kLarge, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},

    {columnField(kSmall, R::Bypass), kBypassHint, &kBypass, kBypassMessages},
    {columnField(kMedium, R::Bypass), kBypassHint, &kBypass, kBypassMessages},
    {columnField(kLarge, R::Bypass), kBypassHint, &kBypass, kBypassMessages},

    {columnField(kSmall, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kMedium, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kLarge, R::Gate), kGateHint, &kGate, kGateMessages},

    {columnField(kSmall, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
    {columnField(kMedium, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
    // The large box alone shows its number whole as soon as it gets the focus.
    {columnField(kLarge, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages, FocusRewrite::WholeNumber},
});

// ---- time pairs

// Pulse-brew and pre-infusion: 0:00 (off) or 0:05 to 4:00, held within 4:00 so that
// a fractional minute cannot carry a time past what its frame byte holds.
constexpr TimePairLimits kPulseLimits{4, LargestMinute::SecondsBecomeZero, true, true};
// Both boxes of a pair take their rule from the same limits, so minutes and seconds cannot
// disagree about the range. In seconds, 4:00 is 240 and fits in a byte, which ends at 255, while
// 4:59 would be 299.
constexpr MinuteRule kPulseMinutes{kPulseLimits};
// The floor text is the seconds part of 0:05, the lowest time that is not off, written with two
// digits as the box shows it.
constexpr SecondRule kPulseSeconds{kPulseLimits, {.floorText = "05"}};

// Brew time and drip-out: 0:00 to 10:00; 0:00 switches nothing off. Held within
// 10:00 as the pulse times are within 4:00: the large column's minute box takes a
// fraction such as 9.995, whose seconds would otherwise carry the pair to 10:59.
constexpr TimePairLimits kTenMinuteLimits{10, LargestMinute::SecondsBecomeZero, true, false};
// Brew time and drip time share this minute rule; their second rules differ.
constexpr MinuteRule kTenMinutes{kTenMinuteLimits};
constexpr SecondRule kBrewSeconds{kTenMinuteLimits, {.bareFirst = false}};
// Drip seconds go in steps of 5, so 1:30 fits and 1:32 does not. The columns' starting drip times,
// 1:00, 1:30 and 2:00, fit the step. Brew seconds have no step.
constexpr SecondRule kDripSeconds{kTenMinuteLimits, {.bareFirst = false, .step = 5}};

// The pre-infusion boxes show this hint as well, since they have the same limits.
constexpr std::string_view kPulseHint = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";
constexpr std::string_view kPulseRange = "Time Entered Must Be Between 0:05 and 4:00";
constexpr std::string_view kTenMinuteHint = "Enter A Time Between 0:00 And 10:00";
constexpr std::string_view kTenMinuteRange = "Time Entered Must Be Between 0:00 and 10:00";
constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

// Holds just the wording of a minute box's refusals. The titles are added when the row is built,
// because they can differ between columns for the same wording.
struct MinuteTexts {
  std::string_view notNumber;
  std::string_view outOfRange;
};
constexpr MinuteTexts kPulseMinuteTexts{"Please Enter a Number Between 0 and 4 For Pulse Brew Minutes",
                                        "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};
constexpr MinuteTexts kPreMinuteTexts{"Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                                      "Please Enter a Value Between 0 and 4 For PreInfusion Minutes"};
constexpr MinuteTexts kBrewMinuteTexts{"Please Enter A Time Between 0:00 And 10:00",
                                       "Please Enter a Value Between 0 and 10"};
constexpr MinuteTexts kDripMinuteTexts{"Please Enter a Number Between 0 and 10 For Drip Time Minutes",
                                       "Please Enter a Value Between 0 and 10 For Drip Time Minutes"};

// A coffee second box gives all its refusals under one title.
constexpr FieldMessages secondRefusals(std::string_view range, std::string_view title) {
  // The first message is for a time out of range, the second for seconds above 59. Floor and step
  // messages are not set here; callers whose rule has a floor or a step add them to the result.
  return secondBoxRefusals({range, title}, {kTooGreat59, title});
}

// The titles of one pulse or pre-infusion pair: of its minute messages, its second
// box's refusals, its floor.
struct PairTitles {
  std::string_view minutes;
  std::string_view refusals;
  std::string_view floor;
};
// The floor message has the upper-case title even where the other messages of the pair have the
// mixed-case one.
constexpr PairTitles kUsualTitles{kMixedCase, kMixedCase, kUpperCase};

// One time of the pulse or pre-infusion group: its two boxes, the wording for the minutes and the
// titles.
struct PulsePair {
  R minutes, seconds;
  MinuteTexts texts;
  PairTitles titles;
};

// The minute box takes its range message from the pair's own texts, which name pulse brew or
// pre-infusion; the second box uses the common kPulseRange.
constexpr FieldRuleRow pulseMinuteRow(int column, const PulsePair& p) {
  return minuteBoxRow(columnField(column, p.minutes), kPulseHint, kPulseMinutes, {p.texts.notNumber, p.titles.minutes},
                      {p.texts.outOfRange, p.titles.minutes});
}

constexpr FieldRuleRow pulseSecondRow(int column, const PulsePair& p) {
  // The floor message repeats the range text but has its own title, so it is set after the shared
  // refusals. With the usual titles, a time below 0:05 is refused under the upper-case title and
  // one above 4:00 under the mixed-case one.
  FieldMessages messages = secondRefusals(kPulseRange, p.titles.refusals);
  messages.belowFloor = {kPulseRange, p.titles.floor};
  return {columnField(column, p.seconds), kPulseHint, &kPulseSeconds, messages};
}

// One column's time rows; only the titles of the large column's first-on pairs differ.
constexpr std::array<FieldRuleRow, 14> timeRows(int column, PairTitles pulseFirstOn, PairTitles preOn) {
  // Five pairs give ten rows, and brew and drip add two each, which makes the 14 of the return
  // type. A new pair needs its two calls in the list below and a larger size; listing too many
  // rows for the size does not compile.
  const PulsePair pairs[] = {
      {R::PulseFirstOnMin, R::PulseFirstOnSec, kPulseMinuteTexts, pulseFirstOn},
      {R::PulseOffMin, R::PulseOffSec, kPulseMinuteTexts, kUsualTitles},
      {R::PulseLastOnMin, R::PulseLastOnSec, kPulseMinuteTexts, kUsualTitles},
      {R::PreOnMin, R::PreOnSec, kPreMinuteTexts, preOn},
      {R::PreOffMin, R::PreOffSec, kPreMinuteTexts, kUsualTitles},
  };
  // Drip seconds start from the same refusals as brew seconds and add the message for the 5-second
  // step, under the upper-case title.
  FieldMessages dripSecondMessages = secondRefusals(kTenMinuteRange, kMixedCase);
  dripSecondMessages.notStep = {"Time Entered Must Be In 5 Second Increments", kUpperCase};
  return {pulseMinuteRow(column, pairs[0]),
          pulseSecondRow(column, pairs[0]),
          pulseMinuteRow(column, pairs[1]),
          pulseSecondRow(column, pairs[1]),
          pulseMinuteRow(column, pairs[2]),
          pulseSecondRow(column, pairs[2]),
          pulseMinuteRow(column, pairs[3]),
          pulseSecondRow(column, pairs[3]),
          pulseMinuteRow(column, pairs[4]),
          pulseSecondRow(column, pairs[4]),
          minuteBoxRow(columnField(column, R::BrewMin), kTenMinuteHint, kTenMinutes,
                       {kBrewMinuteTexts.notNumber, kMixedCase}, {kBrewMinuteTexts.outOfRange, kMixedCase}),
          FieldRuleRow{columnField(column, R::BrewSec), kTenMinuteHint, &kBrewSeconds,
                       secondRefusals(kTenMinuteRange, kMixedCase)},
          // Only the first character is selected: the whole value of a one-digit minute.
          minuteBoxRow(columnField(column, R::DripMin), kTenMinuteHint, kTenMinutes,
                       {kDripMinuteTexts.notNumber, kMixedCase}, {kDripMinuteTexts.outOfRange, kMixedCase},
                       FocusSelection::FirstCharacter),
          FieldRuleRow{columnField(column, R::DripSec), kTenMinuteHint, &kDripSeconds, dripSecondMessages}};
}

// Joins 17 box rows and 3 times 14 time rows, 59 in all. In the large column, the pulse first-on
// pair has the upper-case title throughout, while the pre-infusion first-on pair has the usual
// titles reversed: upper case for minutes and refusals, mixed case for the floor.
constexpr auto kRows =
    joinRows(kBoxRows, timeRows(kSmall, kUsualTitles, kUsualTitles), timeRows(kMedium, kUsualTitles, kUsualTitles),
             timeRows(kLarge, {kUpperCase, kUpperCase, kUpperCase}, {kUpperCase, kUpperCase, kMixedCase}));

// ---- brew modes

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "05"}, {R::PulseOffDisplay, "0", "05"}, {R::PulseLastOnDisplay, "0", "05"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

// One entry per column, in the order small, medium, large. They share the opening times: a double
// click opens a pulse or pre-infusion time at 0:05, its lowest value that is not off, and the Easy
// Pulse time at 3:00. The table is a file-level constant because the columns' handlers keep
// pointers to its entries.
constexpr BrewModeColumnSpec kBrewModes[] = {
    {kOpeningTimes, std::nullopt},
    // The medium last-on box marks a change on a single click, as it does in the
    // other editors; a click on any other display box changes nothing.
    {kOpeningTimes, R::PulseLastOnDisplay},
    {kOpeningTimes, std::nullopt},
};

}  // namespace

// The number pattern has three digits, like the 001 in the number hint and enough for the highest
// number, 998. The volume captions stand in the order ounces, liters.
const RecipeEditorProfile kCoffeeProfile{
    .caption = "ZELK Quorvane Recipe System",
    .numberPattern = "000",
    .volumeCaptions = {"Brew Ounces", "Brew Liters"},
    .noNameWord = "NoName",
    .fields = kRows,
    .brewModes = kBrewModes,
};

}  // namespace qv
