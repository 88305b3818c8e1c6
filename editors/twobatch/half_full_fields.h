#pragma once
// The field rows the two Half/Full editors share: name, number, volumes, bypass and
// every time pair of both columns. The two-batch coffee and hot-tea editors differ
// in the number's range and texts, one ounce box's over-the-limit text, a few
// minute boxes' messages and the grinder rows, which only the two-batch editor has;
// each states those in a HalfFullFieldTexts row and builds its table from here.
#include <array>
#include <string_view>

#include "editors/field_rules.h"
#include "editors/time_rules.h"

namespace qv::halffull {

// The brand in the titles is written three ways; each message keeps its own.
inline constexpr std::string_view kMixedCase = "Zelk Quorvane System";
inline constexpr std::string_view kUpperCase = "ZELK Quorvane System";
inline constexpr std::string_view kTwoBlanks = "ZELK  Quorvane System";

inline constexpr int kHalf = 0;
inline constexpr int kFull = 1;

// ---- the rules both editors' boxes follow

inline constexpr RecipeNameRule kName;
inline constexpr VolumeRule kOunces{VolumeRule::Unit::Ounces, 10, 224, true, VolumeRule::Staging::HalfOunceCount};
inline constexpr VolumeRule kLiters{VolumeRule::Unit::Liters, 0.3, 6.6, false, VolumeRule::Staging::HalfOunceCount};
inline constexpr WholeNumberRule kBypass{0, 90};

// Pulse-brew and pre-infusion: up to 4:00 (a one-digit minute box holds no
// fraction); 0:05 is the shortest only where the brewer needs it: the pre-infusion
// times and the pulse off time. The pulse on times take any second.
inline constexpr TimePairLimits kPulseLimits{4, LargestMinute::SecondsBecomeZero, false, true};
inline constexpr MinuteRule kPulseMinutes{kPulseLimits};
inline constexpr SecondRule kFloorSeconds{kPulseLimits, {.floorText = "05"}};
inline constexpr SecondRule kPlainSeconds{kPulseLimits, {}};

// Brew time: 0:00 to 10:00; drip-out: 0:00 to 5:00 in 5-second steps. 0:00 switches
// nothing off.
inline constexpr TimePairLimits kBrewLimits{10, LargestMinute::SecondsBecomeZero, false, false};
inline constexpr TimePairLimits kDripLimits{5, LargestMinute::SecondsBecomeZero, false, false};
inline constexpr MinuteRule kBrewMinutes{kBrewLimits};
inline constexpr SecondRule kBrewSeconds{kBrewLimits, {.bareFirst = false}};
inline constexpr MinuteRule kDripMinutes{kDripLimits};
inline constexpr SecondRule kDripSeconds{kDripLimits, {.bareFirst = false, .step = 5}};

// ---- texts

// Every pulse and pre-infusion box shows the floor's hint, also where no floor applies.
inline constexpr std::string_view kPulseHint = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";

// A minute box's two messages.
struct MinuteTexts {
  std::string_view notNumber;
  std::string_view outOfRange;
};
inline constexpr MinuteTexts kPulseMinuteTexts{"Please Enter a Number Between 0 and 4 For Pulse Brew Minutes",
                                               "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};

// The ounce box's messages over their title; `overLimit` is the text above 224.
constexpr FieldMessages ounceMessages(std::string_view overLimit, std::string_view title) {
  return {.notNumber = {"Please Enter a Number Between 10.0 and 224.0 Ounces", title},
          .outOfRange = {overLimit, title},
          .notStep = {"Please Enter a Value In Increments of 0.5 Ounces", title}};
}
inline constexpr std::string_view kOverLimitOz = "Please Enter a Value No Greater Than 224 Oz.";

// What one Half/Full editor's rows say differently.
struct HalfFullFieldTexts {
  const RecipeNumberRule* number;
  std::string_view numberHint;
  FieldMessages numberMessages;
  std::string_view fullOverLimit;  // the Full ounce box above 224
  // The pulse minute boxes that do not give the pulse minute texts.
  MinuteTexts halfPulseOff;
  MinuteTexts halfPulseLastOn;
  MinuteTexts fullPulseOff;
  MinuteTexts fullPulseLastOn;
};

namespace detail {

inline constexpr std::string_view kOunceHint = "Enter 0 For Off Or A Volume Between 10 And 224 Oz.";
inline constexpr std::string_view kLiterHint = "Enter 0 For Off Or A Volume Between .3 And 6.6 Liters";
inline constexpr std::string_view kBypassHint = "Enter a Number Between 0 And 90 For Bypass";
inline constexpr std::string_view kFloorRange = "Time Entered Must Be Between 0:05 and 4:00";
inline constexpr std::string_view kPlainRange = "Time Entered Must Be Between 0:00 and 4:00";
inline constexpr std::string_view kBrewHint = "Enter A Time Between 0:00 And 10:00";
inline constexpr std::string_view kDripHint = "Enter A Time Between 0:00 And 5:00";
inline constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

inline constexpr FieldMessages kLiterMessages{
    .notNumber = {"Please Enter a Number Between 0.3 and 6.6 Liters", kTwoBlanks},
    .outOfRange = {"Please Enter a Value No Greater Than 6.6 Liters", kTwoBlanks},
};
inline constexpr FieldMessages kBypassMessages{
    .notNumber = {"Please Enter a Number Between 0 and 90 For Bypass", kMixedCase},
    .outOfRange = {"Please Enter a Value Between 0 and 90 For Bypass", kMixedCase},
    .notWhole = {"Please Enter an Integer Value Between 0 and 90", kMixedCase},
};
inline constexpr MinuteTexts kPreMinuteTexts{"Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                                             "Please Enter a Value Between 0 and 4 For PreInfusion Minutes"};
inline constexpr MinuteTexts kBrewMinuteTexts{"Please Enter A Time Between 0:00 And 10:00",
                                              "Please Enter a Value Between 0 and 10"};
inline constexpr MinuteTexts kDripMinuteTexts{"Please Enter a Number Between 0 and 5 For Drip Time Minutes",
                                              "Please Enter a Value Between 0 and 5 For Drip Time Minutes"};

constexpr FieldRuleRow minuteRow(int column, BatchRole minutes, std::string_view hint, const MinuteRule& rule,
                                 MinuteTexts texts, FocusSelection selects = FocusSelection::WholeText) {
  return minuteBoxRow(columnField(column, minutes), hint, rule, {texts.notNumber, kMixedCase},
                      {texts.outOfRange, kMixedCase}, selects);
}

// A second box of a pulse or pre-infusion pair: plain, or with the 0:05 floor.
constexpr FieldRuleRow pulseSecondRow(int column, BatchRole seconds, bool floor) {
  FieldMessages messages = secondBoxRefusals({floor ? kFloorRange : kPlainRange, kMixedCase}, {kTooGreat59, kMixedCase});
  if (floor) messages.belowFloor = {kFloorRange, kUpperCase};
  return {columnField(column, seconds), kPulseHint, floor ? &kFloorSeconds : &kPlainSeconds, messages};
}

// One column's time rows; the columns differ in the pulse off and last-on minute texts.
constexpr std::array<FieldRuleRow, 14> timeRows(int column, MinuteTexts pulseOff, MinuteTexts pulseLastOn) {
  using R = BatchRole;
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

}  // namespace detail

// Name, number, the four volume boxes and the two bypass boxes.
constexpr std::array<FieldRuleRow, 8> boxRows(const HalfFullFieldTexts& t) {
  using R = BatchRole;
  using namespace detail;
  return {{
      {headerField(HeaderBox::Name), "Enter a Coffee Name Using 16 Characters or Less", &kName},
      {headerField(HeaderBox::Number), t.numberHint, t.number, t.numberMessages},
      // The Half ounce box titles its messages as the liters boxes do, the Full one not.
      {columnField(kHalf, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(kOverLimitOz, kTwoBlanks)},
      {columnField(kFull, R::VolumeOunces), kOunceHint, &kOunces, ounceMessages(t.fullOverLimit, kMixedCase)},
      {columnField(kHalf, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
      {columnField(kFull, R::VolumeLiters), kLiterHint, &kLiters, kLiterMessages},
      {columnField(kHalf, R::Bypass), kBypassHint, &kBypass, kBypassMessages},
      {columnField(kFull, R::Bypass), kBypassHint, &kBypass, kBypassMessages},
  }};
}

// The time pairs of both columns.
constexpr std::array<FieldRuleRow, 28> timeRows(const HalfFullFieldTexts& t) {
  return joinRows(detail::timeRows(kHalf, t.halfPulseOff, t.halfPulseLastOn),
                  detail::timeRows(kFull, t.fullPulseOff, t.fullPulseLastOn));
}

}  // namespace qv::halffull
