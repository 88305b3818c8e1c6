/*
 * Holds the constant data behind the iced-coffee window's two columns: control names, opening
 * texts, tips and pixel positions. A control is tied to a role and a vertical position to a grid
 * row, so the two lists carry no coordinates of their own. Half and Full share one grid and differ
 * in left edge and control list, which means that moving a grid row moves it in both columns.
 * Nothing is computed from user input here, and the tables stay the same for the whole run.
 */
#include "editors/icedcoffee/iced_coffee_columns.h"

namespace qv {

namespace {

using R = BatchRole;

// Shared by the pulse buttons of both columns. The rows are filled by position, so a button row
// needs its 0 in fourth place for the tip to land in the fifth.
constexpr const char* kPulseTip = "Click To Set Pulse Brew Time";
// The easy-pulse buttons carry the pre-infusion tip as well.
constexpr const char* kPreTip = "Click To Set PreInfusion Time";

// Table order is the keyboard order: brew volume, dilution volume and delay, the
// three modes, drip-out, then the grinder boxes.
constexpr BatchControlSpec kHalf[] = {
    {R::VolumeOunces, "txtSmallVol", "64.0", 5},
    {R::VolumeLiters, "txtSmallLiters", "2.00", 6},
    {R::DilutionOunces, "txtHalfDilutionVol", "0.0", 5},
    {R::DilutionLiters, "txtHalfDilutionLiters", "0.00", 5},
    {R::DilutionDelayMin, "txtHalfBatchDilutionDlyMin", "0", 1},
    {R::DilutionDelayColon, "Label17"},
    {R::DilutionDelaySec, "txtHalfBatchDilutionDlySec", "00", 2},
    {R::PulseButton, "cmdSmallPuls", "Set Half Pulse Brew Times", 0, kPulseTip},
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
    {R::EasyPulseButton, "cmdSmallEasyPulse", "Set Half Brew Time", 0, kPreTip},
    {R::EasyPulseDisplay, "txtSmallEasyPulse"},
    {R::BrewMin, "txtSmallBrewMin", "0", 2},
    {R::BrewColon, "Label14"},
    {R::BrewSec, "txtSmallBrewSec", "00", 2},
    {R::PreButton, "cmdSmallPre", "Set Half PreInfusion Times", 0, kPreTip},
    {R::PreOnDisplay, "txtSmPreFOn"},
    {R::PreOnMin, "txtFSmallOnPreMin", "0", 1},
    {R::PreOnColon, "lblPre1"},
    {R::PreOnSec, "txtFSmallOnPreSec", "00", 2},
    {R::PreOffDisplay, "txtSmPreOff"},
    {R::PreOffMin, "txtSmallOffPreMin", "0", 1},
    {R::PreOffColon, "lblPre4"},
    {R::PreOffSec, "txtSmallOffPreSec", "00", 2},
    {R::DripMin, "txtSmallDripMin", "1", 1},
    {R::DripColon, "Label22"},
    {R::DripSec, "txtSmallDripSec", "00", 2},
    {R::Gate, "txtSmallGate", "2.4", 4},
    {R::CleanOut, "txtSmallCln", "10", 2},
};

// The roles and their order match the Half list row for row; keep them in step when adding or
// moving a row, or Tab will run differently in the two columns. The opening values differ only at
// the end: drip-out starts at 1:30 instead of 1:00 and the gate at 5.1 instead of 2.4. Control
// names can't be derived from the Half ones by a single swap: "Small" becomes "Med" in txtMedVol
// but "Medium" in txtMediumBrewMin.
constexpr BatchControlSpec kFull[] = {
    {R::VolumeOunces, "txtMedVol", "64.0", 5},
    {R::VolumeLiters, "txtMedLiters", "2.00", 6},
    {R::DilutionOunces, "txtFullDilutionVol", "0.0", 5},
    {R::DilutionLiters, "txtFullDilutionLiters", "0.00", 5},
    {R::DilutionDelayMin, "txtFullBatchDilutionDlyMin", "0", 1},
    {R::DilutionDelayColon, "Label16"},
    {R::DilutionDelaySec, "txtFullBatchDilutionDlySec", "00", 2},
    {R::PulseButton, "cmdMedPuls", "Set Full Pulse Brew Times", 0, kPulseTip},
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
    {R::EasyPulseButton, "cmdMediumEasyPulse", "Set Full Brew Time", 0, kPreTip},
    {R::EasyPulseDisplay, "txtMediumEasyPulse"},
    {R::BrewMin, "txtMediumBrewMin", "0", 2},
    {R::BrewColon, "Label15"},
    {R::BrewSec, "txtMediumBrewSec", "00", 2},
    {R::PreButton, "cmdMedPre", "Set Full PreInfusion Times", 0, kPreTip},
    {R::PreOnDisplay, "txtMedPreFOn"},
    {R::PreOnMin, "txtFMedOnPreMin", "0", 1},
    {R::PreOnColon, "lblPre2"},
    {R::PreOnSec, "txtFMedOnPreSec", "00", 2},
    {R::PreOffDisplay, "txtMedPreOff"},
    {R::PreOffMin, "txtMedOffPreMin", "0", 1},
    {R::PreOffColon, "lblPre5"},
    {R::PreOffSec, "txtMedOffPreSec", "00", 2},
    {R::DripMin, "txtMedDripMin", "1", 1},
    {R::DripColon, "Label23"},
    {R::DripSec, "txtMedDripSec", "30", 2},
    {R::Gate, "txtMedGate", "5.1", 4},
    {R::CleanOut, "txtMedCln", "10", 2},
};

// Drawn in twips, 15 to the pixel. Rows 360 twips apart, with a gap before easy
// pulse and before pre-infusion; the dilution rows stand where the two-batch
// window has its bypass, so the grid runs two rows longer.
constexpr int px(int twips) { return twips / 15; }

// A row that is not set here keeps whatever BatchGridLayout starts it with. The division in px
// drops any remainder, so keep new positions multiples of 15.
constexpr BatchGridLayout makeGrid() {
  BatchGridLayout g;
  g.columnWidth = px(1095);
  // 21 pixels high; with rows 24 pixels apart this leaves 3 pixels between neighbouring boxes.
  g.boxHeight = px(315);
  // The enumerator's value is the index into rowTop, so the order of the calls below doesn't
  // matter, but a row must lie within that array.
  auto at = [&g](BatchRow row, int twips) { g.rowTop[static_cast<std::size_t>(row)] = px(twips); };
  at(BatchRow::Volume, 2400);
  at(BatchRow::DilutionVolume, 2760);
  at(BatchRow::DilutionDelay, 3120);
  at(BatchRow::PulseFirstOn, 3480);
  at(BatchRow::PulseOff, 3840);
  at(BatchRow::PulseLastOn, 4200);
  // 600 twips below the row before, 40 pixels instead of the usual 24.
  at(BatchRow::Brew, 4800);
  // 720 twips down, exactly two row steps, which leaves one row's height empty.
  at(BatchRow::PreOn, 5520);
  at(BatchRow::PreOff, 5880);
  at(BatchRow::Drip, 6240);
  at(BatchRow::Gate, 6600);
  // The lowest row: its top is at pixel 464 and its box ends at 485.
  at(BatchRow::CleanOut, 6960);
  return g;
}

}  // namespace

// The extern declarations in the included header give these three constants external linkage;
// without them a const at namespace scope would be visible in this file alone.
const BatchGridLayout kIcedCoffeeGrid = makeGrid();
const BatchColumnSpec kIcedCoffeeHalfColumn{px(5640), kHalf};
// Starts at pixel 456, 80 right of the Half column's 376; at a width of 73 that leaves 7 pixels
// between the columns, so a wider column needs this edge moved too.
const BatchColumnSpec kIcedCoffeeFullColumn{px(6840), kFull};

}  // namespace qv
