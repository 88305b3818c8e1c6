#include "editors/hottea/hot_tea_fields.h"

#include "editors/brew_mode_column.h"
#include "editors/twobatch/half_full_fields.h"

namespace qv {

namespace {

using R = BatchRole;
using namespace halffull;

// At least 1 and no bound above but the staged Integer's: the four-character box
// holds 9999, and only a number written with an exponent gets past that.
constexpr RecipeNumberRule kNumber{1, 32767};

// The pulse off minute boxes answer both refusals alike.
constexpr MinuteTexts kPulseOffTexts{"Enter A Time Between 0:05 And 4:00", "Enter A Time Between 0:05 And 4:00"};

// The number's texts name 999, as they always have, though 9999 is accepted.
constexpr HalfFullFieldTexts kTexts{
    .number = &kNumber,
    .numberHint = "Enter a Coffee Number Between 001 and 999",
    .numberMessages =
        {
            .notNumber = {"Please Enter a Coffee Number From 1 To 999", kMixedCase},
            .outOfRange = {"Please Enter a Coffee Number From 1 To 999", kMixedCase},
            .notWhole = {"Please Enter an Integer Value From 1 To 999", kMixedCase},
        },
    .fullOverLimit = "Please Enter a Value No Greater Than 224.0 Ounces",
    .halfPulseOff = kPulseOffTexts,
    .halfPulseLastOn = kPulseMinuteTexts,
    .fullPulseOff = kPulseOffTexts,
    .fullPulseLastOn = kPulseMinuteTexts,
};

// No grinder rows: a hot-tea recipe always names a brew button (or none).
constexpr auto kRows = joinRows(boxRows(kTexts), timeRows(kTexts));

// ---- brew modes: a pulse time opens at 0:30 on, 0:15 off, 0:15 last on

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "30"}, {R::PulseOffDisplay, "0", "15"}, {R::PulseLastOnDisplay, "0", "15"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

constexpr BrewModeColumnSpec kBrewModes[] = {
    {kOpeningTimes, std::nullopt},
    // As in the two-batch editor, the Full last-on box marks a change on a click.
    {kOpeningTimes, R::PulseLastOnDisplay},
};

}  // namespace

const RecipeEditorProfile kHotTeaEditorProfile{
    .caption = "ZELK Quorvane Recipe System",
    .numberPattern = "000",
    .volumeCaptions = {"Brew Ounces", "Brew Liters"},
    .noNameWord = "NoName",
    .fields = kRows,
    .brewModes = kBrewModes,
    .unitAndBatchOptionsShareGroup = true,
    // An edit made before the window lost activation still counts when it comes back.
    .activationKeepsChangedFlag = false,
    .unitSwitchBlanksHint = true,
};

}  // namespace qv
