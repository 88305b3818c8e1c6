/*
 * Builds, as compile-time tables, what makes the coffee editor differ from the shared one: entry
 * ranges, hints, refusal messages and the times a brew mode opens with. The number and time rows
 * come from shared helpers fed with kTexts, the grinder rows are written out here, and all are
 * joined into one table. The profile at the end carries that table and the brew modes to the
 * window, which passes it to its base class.
 */
#include "editors/twobatch/two_batch_fields.h"

#include <array>

#include "editors/brew_mode_column.h"
#include "editors/twobatch/half_full_fields.h"

namespace qv {

namespace {

using R = BatchRole;
using namespace halffull;

// The messages and hints below spell these limits out as text, so a changed bound needs its
// wording changed with it.
constexpr RecipeNumberRule kNumber{1, 998};
constexpr WholeNumberRule kCleanOut{0, 30};
constexpr TenthsRule kGate{0.4, 99.9};

// Half and Full word their pulse-off and last-on refusals differently, so each column has its own
// pair and they can't be merged.
constexpr HalfFullFieldTexts kTexts{
    .number = &kNumber,
    .numberHint = "Enter a Coffee Number Between 001 and 998",
    .numberMessages =
        {
            .notNumber = {"Please Enter a Coffee Number From 1 To 998", kMixedCase},
            .outOfRange = {"Please Enter a Coffee Number From 1 To 998", kMixedCase},
            .notWhole = {"Please Enter an Integer Value From 1 To 998", kMixedCase},
        },
    .fullOverLimit = kOverLimitOz,
    .halfPulseOff = {"Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00",
                     "Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00"},
    .halfPulseLastOn = {"Enter 0:00 For Off Or A Time Between 0:05 And 4:00",
                        "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"},
    .fullPulseOff = {"Enter A Time Between 0:05 And 4:00", "Enter 0:00 For Off Or A Time Between 0:05 And 4:00"},
    .fullPulseLastOn = kPulseMinuteTexts,
};

// Clean-out takes whole numbers and so has a third message; the gate takes tenths, such as 0.4,
// and leaves notWhole unset.
constexpr FieldMessages kCleanOutMessages{
    .notNumber = {"Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixedCase},
    .outOfRange = {"Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixedCase},
    .notWhole = {"Please Enter an Integer Value Between 0 and 30", kMixedCase},
};

constexpr FieldMessages kGateMessages{
    .notNumber = {"Please Enter A Time Between 0.4 And 99.9 Seconds", kMixedCase},
    .outOfRange = {"Please Enter A Time Between 0.4 And 99.9 Seconds", kMixedCase},
};

constexpr std::string_view kGateHint = "Enter A Time Between 0.4 And 99.9 Seconds";
constexpr std::string_view kCleanOutHint = "Enter A Time Between 0 And 30 Seconds";

// Both columns share one rule and one set of messages per role; just the column in the field key
// differs.
constexpr auto kGrinderRows = std::to_array<FieldRuleRow>({
    {columnField(kHalf, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kFull, R::Gate), kGateHint, &kGate, kGateMessages},
    {columnField(kHalf, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
    {columnField(kFull, R::CleanOut), kCleanOutHint, &kCleanOut, kCleanOutMessages},
});

constexpr auto kRows = joinRows(boxRows(kTexts), kGrinderRows, timeRows(kTexts));

// ---- brew modes: a pulse time opens at 0:40 on, 0:10 off, 0:05 last on

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "40"}, {R::PulseOffDisplay, "0", "10"}, {R::PulseLastOnDisplay, "0", "05"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

// Order matters: the first entry belongs to Half, the second to Full.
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
