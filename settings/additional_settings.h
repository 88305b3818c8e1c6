#pragma once
// The brewer's additional settings: tank and ready temperatures, brew lockout,
// sanitation, the energy saver and the freshness timers, edited under their limits,
// saved to the one settings file and written to the brewer as the constants card.
#include <string_view>

#include "editors/write/write_session.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "settings/settings_write.h"
#include "staging/change_mark.h"

namespace qv {

class FrmAdditionalSettings;

// One of the eight value boxes: its design text (also what a bad entry gets back),
// the characters it takes, the values it accepts (both bounds included), the hint
// it shows on focus, the message for a bad entry, and the check box that switches
// it on (nullptr: always on).
struct SettingsField {
  TextBox FrmAdditionalSettings::*box;
  std::string_view defaultText;
  int longest;
  double low;
  double high;
  std::string_view hint;
  std::string_view message;
  CheckBox FrmAdditionalSettings::*enabledBy;
};

class FrmAdditionalSettings : public Form, public KeepsChangeMark {
 public:
  static constexpr const char* kName = "frmAdditionalSettings";
  FrmAdditionalSettings();

  // The eight boxes in the keyboard order.
  static const SettingsField kFields[8];

  // ---- header
  Label lblTitle{*this, "lblTitle"};
  Image Image1{*this, "Image1"};
  CheckBox Check1{*this, "Check1"};
  Label lblLocked{*this, "lblLocked"};
  Label lblPrompt{*this, "lblPrompt"};

  // ---- the functions and their switches
  Label lblSwitches{*this, "lblSwitches"};
  Label lblBrewLockout{*this, "lblBrewLockout"};
  CheckBox chkEnableBrewLockout{*this, "chkEnableBrewLockout"};
  Label lblSetTemp{*this, "lblSetTemp"};
  TextBox txtTemp{*this, "txtTemp"};
  Label lblTempUnit{*this, "lblTempUnit"};
  Label lblReadyTemp{*this, "lblReadyTemp"};
  TextBox txtReady{*this, "txtReady"};
  Label lblReadyUnit{*this, "lblReadyUnit"};
  Label lblSanitation{*this, "lblSanitation"};
  CheckBox chkEnableSanitation{*this, "chkEnableSanitation"};
  Label lblSanitationHrs{*this, "lblSanitationHrs"};
  TextBox txtSanitationHrs{*this, "txtSanitationHrs"};
  Label lblIdleHrs{*this, "lblIdleHrs"};
  TextBox txtIdleHrs{*this, "txtIdleHrs"};
  Label lblEnergySaver{*this, "lblEnergySaver"};
  CheckBox chkEnableNapMode{*this, "chkEnableNapMode"};
  Label lblTankTemp{*this, "lblTankTemp"};
  CommandButton cmdNap140{*this, "cmdNap140"};
  CommandButton cmdNapOff{*this, "cmdNapOff"};
  Label lblIcedTeaHrs{*this, "lblIcedTeaHrs"};
  TextBox txtIcedTeaHrs{*this, "txtIcedTeaHrs"};
  Label lblHotTeaMins{*this, "lblHotTeaMins"};
  TextBox txtHotTeaMins{*this, "txtHotTeaMins"};
  Label lblFreshnessTimer{*this, "lblFreshnessTimer"};
  CheckBox chkEnableFreshnessTimer{*this, "chkEnableFreshnessTimer"};
  Label lblCoffeeHrs{*this, "lblCoffeeHrs"};
  TextBox txtCoffeeHrs{*this, "txtCoffeeHrs"};
  Label lblIcedCoffeeHrs{*this, "lblIcedCoffeeHrs"};
  TextBox txtIcedCoffeeHrs{*this, "txtIcedCoffeeHrs"};

  // ---- commands
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdWrite{*this, "cmdWrite"};
  CommandButton cmdPrint{*this, "cmdPrint"};
  CommandButton cmdRetreive{*this, "cmdRetreive"};
  CommandButton cmdAds{*this, "cmdAds"};

  // ---- footer and the write's machinery
  Label lblPrompt2{*this, "lblPrompt2"};
  ProgressBar progBar{*this, "progBar"};
  Timer Timer1{*this, "Timer1"};
  MSComm MSComm1{*this, "MSComm1"};

  // The constants card goes out through this window's own port, timer, bar and status line.
  WriteSession writer{kSettingsWrite, {*this, MSComm1, Timer1, progBar, lblPrompt2}};

  // ---- commands other code runs
  // False when the settings file was not written (No to replacing it, a failure).
  bool cmdSave_Click();
  void cmdWrite_Click();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_GotFocus() override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_Terminate() override;

 private:
  void fieldGotFocus(const SettingsField& field);
  void fieldLostFocus(const SettingsField& field);
  // Enables or disables what a function check box switches on.
  void applySwitch(CheckBox& box);
  void switch_Click(CheckBox& box);
  void cmdNap140_Click();
  void cmdNapOff_Click();
  void cmdAds_Click();
  void cmdRetreive_Click();
  void cmdPrint_Click();
  void Check1_Click();
};

FrmAdditionalSettings& frmAdditionalSettings();

}  // namespace qv
