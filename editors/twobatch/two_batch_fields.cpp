#include "editors/twobatch/two_batch_fields.h"

namespace qv {

namespace {

using R = BatchRole;

// The brand in the titles is written three ways; each message keeps its own.
constexpr std::string_view kMixedCase = "Zelk Quorvane System";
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

constexpr FieldRuleRow kRows[] = {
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
};

}  // namespace

const RecipeEditorProfile kTwoBatchEditorProfile{
    .caption = "ZELK Quorvane Recipe System",
    .numberPattern = "000",
    .volumeCaptions = {"Brew Ounces", "Brew Liters"},
    .noNameWord = "NoName",
    .fields = kRows,
    .unitAndBatchOptionsShareGroup = true,
    .activationKeepsChangedFlag = true,
    .unitSwitchBlanksHint = false,
};

}  // namespace qv
