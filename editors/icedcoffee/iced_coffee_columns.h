#pragma once
// The iced-coffee editor as tables: its Half and Full columns (the iced columns with
// the grinder's gate and clean-out boxes under the drip-out row), their grid, the
// captions beside them, its identity as the start-up window presets it and its
// keyboard order. The window is the iced window with these tables.
#include <array>
#include <cstdint>
#include <string_view>

#include "editors/batch_column.h"

namespace qv {

inline constexpr const char* kIcedCoffeeWindowName = "frmIcedCoffeeRecipe";

extern const BatchGridLayout kIcedCoffeeGrid;
extern const BatchColumnSpec kIcedCoffeeHalfColumn;
extern const BatchColumnSpec kIcedCoffeeFullColumn;

// The one recipe the editor holds: preset by the start-up window, locked in its
// boxes, and the word the window keeps in its Tag after that preset.
struct IcedCoffeeIdentity {
  std::int16_t number;
  std::string_view numberText;
  std::string_view name;  // 16 characters, as staged
  std::string_view word;
  int numberMaxLength;
};
inline constexpr IcedCoffeeIdentity kIcedCoffeeIdentity{999, "999", "  ICED  COFFEE  ", "IcedCoffee", 3};

// A caption beside a grid row: the row captions right of the group captions.
struct GridCaption {
  BatchRow row;
  std::string_view text;
};
// "Brew Volume" is lblVol's design caption; the unit options rewrite it.
inline constexpr std::array<GridCaption, 12> kIcedCoffeeRowCaptions{{
    {BatchRow::Volume, "Brew Volume"},
    {BatchRow::DilutionVolume, "Dilution Volume"},
    {BatchRow::DilutionDelay, "Dilution Delay"},
    {BatchRow::PulseFirstOn, "First On Time"},
    {BatchRow::PulseOff, "Off Times"},
    {BatchRow::PulseLastOn, "Last On Times"},
    {BatchRow::Brew, "Total Brew Time"},
    {BatchRow::PreOn, "First On Time"},
    {BatchRow::PreOff, "Off Time"},
    {BatchRow::Drip, "Drip Time"},
    {BatchRow::Gate, "Gate Time"},
    {BatchRow::CleanOut, "Clean-Out Time"},
}};
inline constexpr std::array<GridCaption, 5> kIcedCoffeeGroupCaptions{{
    {BatchRow::Volume, "Standard  Brew Functions"},  // two blanks
    {BatchRow::PulseFirstOn, "Pulse Brew Functions"},
    {BatchRow::Brew, "Easy Pulse Functions"},
    {BatchRow::PreOn, "PreInfusion Functions"},
    {BatchRow::Drip, "Funnel Locks"},
}};
// The label under the brew-button toggle.
inline constexpr std::string_view kIcedCoffeeGrinderCaption = "Grinder Functions";
inline constexpr std::array<std::string_view, 2> kIcedCoffeeColumnHeads{"Half", "Full"};

// What the window adds to the iced window's buttons, and the toggle's caption,
// which never changes.
inline constexpr std::string_view kIcedCoffeeAdsButton = "cmdAds";
inline constexpr std::string_view kIcedCoffeeAdsCaption = "Ads / Service Number";
inline constexpr std::string_view kIcedCoffeeToggleCaption = "Assign Brew Buttons / Enter Grinder Info";

// Keyboard order: the two columns (each ending in its gate and clean-out boxes),
// then these stops. Of the unit options only the selected one takes the focus.
inline constexpr std::array<std::string_view, 7> kIcedCoffeeTabTail{
    "txtName", "txtNum", "optEnglish", "optMetric", "chkBrewA", "chkBrewB", "chkBrewC"};
// Never reached by Tab: the commands, the LOCK box, the batch options and the
// columns' mode buttons.
inline constexpr std::array<std::string_view, 17> kIcedCoffeeNoTabStops{
    "cmdSave",    "cmdWrite",     "cmdPrint",          "cmdRetreive", "cmdDedicated", "cmdAds",
    "cmdAssignBrewButton",        "Check1",            "optNoBatch",  "optSmall",     "optMedium",
    "cmdSmallPuls", "cmdSmallPre", "cmdSmallEasyPulse", "cmdMedPuls",  "cmdMedPre",    "cmdMediumEasyPulse"};

}  // namespace qv
