#pragma once
// The constants card: the brewer's additional settings staged in the recipe fields
// of the record, and the saved settings file loaded back into the settings window.
// One mapping, read both ways: which box feeds which field at what scale, which
// check box or caption stands for which flag bit.
#include <array>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/files.h"
#include "staging/pellicor.h"

namespace qv {

inline constexpr std::string_view kSettingsWindowName = "frmAdditionalSettings";
inline constexpr std::string_view kSettingsFile = "\\AdditionalSettings\\SpecialConstants.txt";
inline constexpr std::string_view kSettingsFolder = "\\AdditionalSettings\\";
inline constexpr std::string_view kConstantsCardName = " Constants Card ";
inline constexpr std::int16_t kConstantsCardNumber = 9999;

// The eight value boxes of the settings window, in the order the capture reads them.
enum class SettingsBox { Temp, Ready, SanitationHrs, IdleHrs, IcedTeaHrs, HotTeaMins, IcedCoffeeHrs, CoffeeHrs };
inline constexpr std::size_t kSettingsBoxes = 8;
// The control name of a box ("txtTemp", ...).
std::string_view settingsBoxName(SettingsBox box);

// The four check boxes that switch functions on.
enum class SettingsSwitch { BrewLockout, Sanitation, NapMode, FreshnessTimer };
inline constexpr std::size_t kSettingsSwitches = 4;
std::string_view settingsSwitchName(SettingsSwitch box);

// What the card procedures read and set of the settings window.
struct SettingsWindowView {
  std::array<TextBox*, kSettingsBoxes> boxes{};        // by SettingsBox
  std::array<CheckBox*, kSettingsSwitches> switches{};  // by SettingsSwitch
  CheckBox* lock = nullptr;                             // Check1
  CommandButton* ads = nullptr;                         // cmdAds: its caption shows the ads bit
  Label* tankTemp = nullptr;                            // lblTankTemp: its caption shows the tank bit
  std::array<CommandButton*, 3> enabledByLoad{};        // cmdSave, cmdWrite, cmdPrint

  TextBox& box(SettingsBox b) const { return *boxes[static_cast<std::size_t>(b)]; }
  CheckBox& check(SettingsSwitch s) const { return *switches[static_cast<std::size_t>(s)]; }
};

// frmAdditionalSettings found by name through the runtime (loaded on first use).
// A window that the runtime does not know, or one without these controls: Error 5.
SettingsWindowView settingsWindowView();

// The captions that show the two button-set bits.
inline constexpr std::string_view kAdsOnCaption = "Disable Ads / Service Number";
inline constexpr std::string_view kAdsOffCaption = "Enable Ads / Service Number";
inline constexpr std::string_view kTankOffCaption = "Tank Temp OFF";
inline constexpr std::string_view kTank140Caption = "Tank Temp 140";

// The window into the record as the constants card. Checks nothing: a box that does
// not read as a number raises Error 13, the fields staged before it keeping their values.
void captureAdditionalSettings(PellicorModule& module, const SettingsWindowView& window);
// The settings file, opened by name as file number 1, back into the record and the
// window. The file is read and taken whole before the window changes: any failure
// (no file, a short file, a flag out of range, a file the card's write could not
// read back) passes on with file number 1 closed and the window and the record as
// they were (RecipeFileName aside).
void openSpecialConstants(FileTable& files, PellicorModule& module, const SettingsWindowView& window,
                          const std::string& path);

// The classic procedures on the program's record, window and files.
void CaptureAdditionalSettings();
void OpenSpecialConstants();

}  // namespace qv
