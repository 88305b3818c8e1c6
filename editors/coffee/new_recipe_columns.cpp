/*
 * Describes the three batch columns of the coffee editor as constant tables, one row per control.
 * A row ties a BatchRole to a control name and, where needed, to a starting text and a length
 * limit. The field rules and brew modes speak of boxes by role, so control names appear in these
 * tables and not there. A control's place comes from two sources: its column's left edge and the
 * row tops of the grid that the three columns share.
 */
#include "editors/coffee/new_recipe_columns.h"

namespace qv {

namespace {

using R = BatchRole;

constexpr BatchControlSpec kSmall[] = {
    {R::VolumeOunces, "txtSmallVol", "64.0", 5},
    {R::VolumeLiters, "txtSmallLiters", "2.00", 6},
    {R::Bypass, "txtSmallByp", "0", 2},
    {R::PulseButton, "cmdSmallPuls", "Set Small Pulse Brew Times"},
    {R::PulseFirstOnDisplay, "txtSmPulsFOn"},
    {R::PulseFirstOnMin, "txtFSmallOnPulsMin", "0", 1},
    {R::PulseFirstOnColon, "lblPulse1"},
    {R::PulseFirstOnSec, "txtFSmallOnPulsSec", "00", 2},
    {R::PulseOffDisplay, "txtSmPulsOff"},
    {R::PulseOffMin, "txtSmallOffPulsMin", "0", 1},
    {R::PulseOffColon, "lblPulse4"},
    {R::PulseOffSec, "txtSmallOffPulsSec", "00", 2},
    {R::PulseLastOnDisplay, "txtSmPulsLOn"},
    {R::PulseLastOnMin, "txtLSmallOnPulsMin", "0", 1},
    {R::PulseLastOnColon, "lblPulse7"},
    {R::PulseLastOnSec, "txtLSmallOnPulsSec", "00", 2},
    {R::EasyPulseButton, "cmdSmallEasyPulse", "Set Small Brew Time"},
    {R::EasyPulseDisplay, "txtSmallEasyPulse"},
    {R::BrewMin, "txtSmallBrewMin", "0", 1},
    {R::BrewColon, "Label14"},
    {R::BrewSec, "txtSmallBrewSec", "00", 2},
    {R::PreButton, "cmdSmallPre", "Set Small PreInfusion Times"},
    {R::PreOnDisplay, "txtSmPreFOn"},
    {R::PreOnMin, "txtFSmallOnPreMin", "0", 1},
    {R::PreOnColon, "lblPre1"},
    {R::PreOnSec, "txtFSmallOnPreSec", "00", 2},
    {R::PreOffDisplay, "txtSmPreOff"},
    {R::PreOffMin, "txtSmallOffPreMin", "0", 1},
    {R::PreOffColon, "lblPre4"},
    {R::PreOffSec, "txtSmallOffPreSec", "00", 2},
    {R::DripMin, "txtSmallDripMin", "1", 2},
    {R::DripColon, "Label22"},
    {R::DripSec, "txtSmallDripSec", "00", 2},
    {R::Gate, "txtSmallGate", "2.4", 4},
    {R::CleanOut, "txtSmallCln", "10", 2},
};

// The roles are the same as in the small column. The control names follow no single pattern, so
// they cannot be built from a prefix: the Easy Pulse and brew time controls spell out Medium where
// the other boxes have Med, and the colon labels are numbered across the columns, with lblPulse1,
// 2 and 3 for the first-on row of small, medium and large.
constexpr BatchControlSpec kMedium[] = {
    {R::VolumeOunces, "txtMedVol", "128.0", 5},
    {R::VolumeLiters, "txtMedLiters", "4.00", 6},
    {R::Bypass, "txtMedByp", "20", 2},
    {R::PulseButton, "cmdMedPuls", "Set Medium Pulse Brew Times"},
    {R::PulseFirstOnDisplay, "txtMedPulsFOn"},
    {R::PulseFirstOnMin, "txtFMedOnPulsMin", "0", 1},
    {R::PulseFirstOnColon, "lblPulse2"},
    {R::PulseFirstOnSec, "txtFMedOnPulsSec", "00", 2},
    {R::PulseOffDisplay, "txtMedPulsOff"},
    {R::PulseOffMin, "txtMedOffPulsMin", "0", 1},
    {R::PulseOffColon, "lblPulse5"},
    {R::PulseOffSec, "txtMedOffPulsSec", "00", 2},
    {R::PulseLastOnDisplay, "txtMedPulsLOn"},
    {R::PulseLastOnMin, "txtLMedOnPulsMin", "0", 1},
    {R::PulseLastOnColon, "lblPulse8"},
    {R::PulseLastOnSec, "txtLMedOnPulsSec", "00", 2},
    {R::EasyPulseButton, "cmdMediumEasyPulse", "Set Medium Brew Time"},
    {R::EasyPulseDisplay, "txtMediumEasyPulse"},
    {R::BrewMin, "txtMediumBrewMin", "0", 1},
    {R::BrewColon, "Label15"},
    {R::BrewSec, "txtMediumBrewSec", "00", 2},
    {R::PreButton, "cmdMedPre", "Set Medium PreInfusion Times"},
    {R::PreOnDisplay, "txtMedPreFOn"},
    {R::PreOnMin, "txtFMedOnPreMin", "0", 1},
    {R::PreOnColon, "lblPre2"},
    {R::PreOnSec, "txtFMedOnPreSec", "00", 2},
    {R::PreOffDisplay, "txtMedPreOff"},
    {R::PreOffMin, "txtMedOffPreMin", "0", 1},
    {R::PreOffColon, "lblPre5"},
    {R::PreOffSec, "txtMedOffPreSec", "00", 2},
    {R::DripMin, "txtMedDripMin", "1", 2},
    {R::DripColon, "Label23"},
    {R::DripSec, "txtMedDripSec", "30", 2},
    {R::Gate, "txtMedGate", "5.1", 4},
    {R::CleanOut, "txtMedCln", "10", 2},
};

// The large column's brew-mode time boxes take any length.
constexpr BatchControlSpec kLarge[] = {
    {R::VolumeOunces, "txtLgVol", "192.0", 5},
    {R::VolumeLiters, "txtLgLiters", "6.00", 6},
    {R::Bypass, "txtLgByp", "20", 2},
    {R::PulseButton, "cmdLargePuls", "Set Large Pulse Brew Times"},
    {R::PulseFirstOnDisplay, "txtLgPulsFOn"},
    {R::PulseFirstOnMin, "txtFLgOnPulsMin", "0"},
    {R::PulseFirstOnColon, "lblPulse3"},
    {R::PulseFirstOnSec, "txtFLgOnPulsSec", "00"},
    {R::PulseOffDisplay, "txtLgPulsOff"},
    {R::PulseOffMin, "txtLgOffPulsMin", "0"},
    {R::PulseOffColon, "lblPulse6"},
    {R::PulseOffSec, "txtLgOffPulsSec", "00"},
    {R::PulseLastOnDisplay, "txtLgPulsLOn"},
    {R::PulseLastOnMin, "txtLLgOnPulsMin", "0"},
    {R::PulseLastOnColon, "lblPulse9"},
    {R::PulseLastOnSec, "txtLLgOnPulsSec", "00"},
    {R::EasyPulseButton, "cmdLargeEasyPulse", "Set Large Brew Time"},
    {R::EasyPulseDisplay, "txtLargeEasyPulse"},
    {R::BrewMin, "txtLargeBrewMin", "0"},
    {R::BrewColon, "Label16"},
    {R::BrewSec, "txtLargeBrewSec", "00"},
    {R::PreButton, "cmdlargePre", "Set Large PreInfusion Times"},
    {R::PreOnDisplay, "txtLgPreFOn"},
    {R::PreOnMin, "txtFLgOnPreMin", "0"},
    {R::PreOnColon, "lblPre3"},
    {R::PreOnSec, "txtFLgOnPreSec", "00"},
    {R::PreOffDisplay, "txtLgPreOff"},
    {R::PreOffMin, "txtLgOffPreMin", "0"},
    {R::PreOffColon, "lblPre6"},
    {R::PreOffSec, "txtLgOffPreSec", "00"},
    {R::DripMin, "txtLgDripMin", "2", 2},
    {R::DripColon, "Label24"},
    {R::DripSec, "txtLgDripSec", "00", 2},
    {R::Gate, "txtLgGate", "9.7", 4},
    {R::CleanOut, "txtLgCln", "10", 2},
};

// Rows 28 pixels apart, a little more between the groups of rows.
constexpr BatchGridLayout makeGrid() {
  BatchGridLayout g;
  // Columns start 180 pixels apart, so a width of 170 leaves a gap of 10: the small column ends at
  // 490 and the medium one starts at 500.
  g.columnWidth = 170;
  g.boxHeight = 22;
  // The row's enum value picks the slot, so the order of the calls below does not matter, but a
  // new BatchRow needs a call of its own.
  auto at = [&g](BatchRow row, int top) { g.rowTop[static_cast<std::size_t>(row)] = top; };
  at(BatchRow::Volume, 208);
  at(BatchRow::Bypass, 236);
  // A new group starts 36 pixels below the row before it instead of 28, here 236 + 36 = 272. The
  // brew, pre-infusion, drip and grinder rows below open their groups with the same step.
  at(BatchRow::PulseFirstOn, 272);
  at(BatchRow::PulseOff, 300);
  at(BatchRow::PulseLastOn, 328);
  at(BatchRow::Brew, 364);
  at(BatchRow::PreOn, 400);
  at(BatchRow::PreOff, 428);
  at(BatchRow::Drip, 464);
  at(BatchRow::Gate, 500);
  // The last boxes end at 528 + 22 = 550, which leaves 20 pixels before the status line that the
  // window places at 570.
  at(BatchRow::CleanOut, 528);
  return g;
}

}  // namespace

// Because makeGrid is constexpr, the grid can be filled before any run-time initializer executes.
// The extern declarations in the header make these constants visible to other files; a plain const
// at this level would stay local.
const BatchGridLayout kCoffeeGrid = makeGrid();
const BatchColumnSpec kCoffeeSmallColumn{320, kSmall};
const BatchColumnSpec kCoffeeMediumColumn{500, kMedium};
// The large column ends at 680 + 170 = 850, inside the window's width of 880.
const BatchColumnSpec kCoffeeLargeColumn{680, kLarge};

}  // namespace qv
