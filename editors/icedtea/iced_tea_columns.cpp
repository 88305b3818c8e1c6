/*
 * Describes the iced-tea editor's two batch columns as data: which controls each one holds, the
 * text they start with and where they sit. Each column's table pairs a shared batch role with this
 * window's own control name, and the grid gives both columns one set of row positions. The
 * exported column specs join a table to its horizontal position. Measurements are kept in twips
 * and pass through one conversion to pixels.
 */
#include "editors/icedtea/iced_tea_columns.h"

namespace qv {

namespace {

using R = BatchRole;

// In tab order, top to bottom: brew volume, dilution volume, dilution delay, pulse
// brew, Easy Pulse, pre-infusion, drip-out. No bypass, no grinder boxes.
constexpr BatchControlSpec kHalf[] = {
    {R::VolumeOunces, "txtSmallVol", "38.0", 5},
    {R::VolumeLiters, "txtSmallLiters", "2.00", 6},
    {R::DilutionOunces, "txtHalfDilutionVol", "160.0", 5},
    {R::DilutionLiters, "txtHalfDilutionLiters", "0.00", 5},
    {R::DilutionDelayMin, "txtHalfBatchDilutionDlyMin", "0", 1},
    {R::DilutionDelayColon, "Label7"},
    {R::DilutionDelaySec, "txtHalfBatchDilutionDlySec", "00", 2},
    {R::PulseButton, "cmdSmallPuls", "Set Half Pulse Brew Times"},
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
    {R::EasyPulseButton, "cmdSmallEasyPulse", "Set Half Brew Time"},
    {R::EasyPulseDisplay, "txtSmallEasyPulse"},
    {R::BrewMin, "txtSmallBrewMin", "0", 2},
    {R::BrewColon, "Label14"},
    {R::BrewSec, "txtSmallBrewSec", "00", 2},
    {R::PreButton, "cmdSmallPre", "Set Half PreInfusion Times"},
    {R::PreOnDisplay, "txtSmPreFOn"},
    {R::PreOnMin, "txtFSmallOnPreMin", "0", 1},
    {R::PreOnColon, "lblPre1"},
    {R::PreOnSec, "txtFSmallOnPreSec", "00", 2},
    {R::PreOffDisplay, "txtSmPreOff"},
    {R::PreOffMin, "txtSmallOffPreMin", "0", 1},
    {R::PreOffColon, "lblPre4"},
    {R::PreOffSec, "txtSmallOffPreSec", "00", 2},
    {R::DripMin, "txtSmallDripMin", "0", 1},
    {R::DripColon, "Label22"},
    {R::DripSec, "txtSmallDripSec", "55", 2},
};

// The same roles in the same order as the Half table, so a role added to or dropped from one
// column usually belongs in the other too. Control names, button captions and some starting values
// differ: brew volume starts at 128.0 ounces against 38.0, and drip-out at 1:50 against 0:55.
constexpr BatchControlSpec kFull[] = {
    {R::VolumeOunces, "txtMedVol", "128.0", 5},
    {R::VolumeLiters, "txtMedLiters", "4.00", 6},
    {R::DilutionOunces, "txtFullDilutionVol", "320.0", 5},
    {R::DilutionLiters, "txtFullDilutionLiters", "0.00", 5},
    {R::DilutionDelayMin, "txtFullBatchDilutionDlyMin", "0", 1},
    {R::DilutionDelayColon, "Label16"},
    {R::DilutionDelaySec, "txtFullBatchDilutionDlySec", "00", 2},
    {R::PulseButton, "cmdMedPuls", "Set Full Pulse Brew Times"},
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
    {R::EasyPulseButton, "cmdMediumEasyPulse", "Set Full Brew Time"},
    {R::EasyPulseDisplay, "txtMediumEasyPulse"},
    {R::BrewMin, "txtMediumBrewMin", "0", 2},
    {R::BrewColon, "Label15"},
    {R::BrewSec, "txtMediumBrewSec", "00", 2},
    {R::PreButton, "cmdMedPre", "Set Full PreInfusion Times"},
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
    {R::DripSec, "txtMedDripSec", "50", 2},
};

// The window is drawn in twips; 15 twips to the pixel. The hot-tea grid with the
// two dilution rows where the bypass row was, and every row below one lower.
constexpr int px(int twips) { return twips / 15; }

// Rows this window lacks, such as the bypass, get no position here and stay as BatchGridLayout
// starts them.
constexpr BatchGridLayout makeGrid() {
  BatchGridLayout g;
  // 1095 twips make 73 pixels and the 315 below make 21. The division drops any remainder, so
  // measurements should stay multiples of 15.
  g.columnWidth = px(1095);
  g.boxHeight = px(315);
  // The row's enum value is the index into rowTop, so a new row must fit within that array.
  auto at = [&g](BatchRow row, int twips) { g.rowTop[static_cast<std::size_t>(row)] = px(twips); };
  // From here to the last pulse row the step is 360 twips, 24 pixels, which leaves 3 pixels
  // between boxes 21 pixels high.
  at(BatchRow::Volume, 2760);
  at(BatchRow::DilutionVolume, 3120);
  at(BatchRow::DilutionDelay, 3480);
  at(BatchRow::PulseFirstOn, 3840);
  at(BatchRow::PulseOff, 4200);
  at(BatchRow::PulseLastOn, 4560);
  // A wider step sets the brew time apart: 600 twips, 40 pixels, below the last pulse row.
  // Pre-infusion follows after 720 twips, 48 pixels, and then the 360 step returns.
  at(BatchRow::Brew, 5160);
  at(BatchRow::PreOn, 5880);
  at(BatchRow::PreOff, 6240);
  at(BatchRow::Drip, 6600);
  return g;
}

}  // namespace

// The header's extern declarations give these constants external linkage; without that include,
// const would keep them private to this source file.
const BatchGridLayout kIcedTeaGrid = makeGrid();
// The columns start at pixels 376 and 456. A Half box 73 pixels wide ends at 449, 7 pixels short
// of the Full column, so a wider box needs the second position moved as well.
const BatchColumnSpec kIcedTeaHalfColumn{px(5640), kHalf};
const BatchColumnSpec kIcedTeaFullColumn{px(6840), kFull};

}  // namespace qv
