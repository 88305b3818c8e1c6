#include "settings/additional_settings.h"

#include <cstdint>
#include <exception>
#include <initializer_list>

#include "ads/ad_editor.h"
#include "ads/two_batch_ad.h"
#include "editors/write/pending_write.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "platform/text.h"
#include "staging/pellicor.h"
#include "staging/settings_card.h"
#include "staging/tag_constants_file.h"

namespace qv {

using F = FrmAdditionalSettings;

const SettingsField F::kFields[8] = {
    {&F::txtTemp, "200", 3, 150, 207, "Enter a Temp Between 150 and 207",
     "Please Enter a Number Between 150 and 207 For Temperature", nullptr},
    {&F::txtReady, "2", 2, 2, 20, "Enter a Number Between 2 and 20",
     "Please Enter a Number Between 2 and 20 For Ready Temperature", nullptr},
    {&F::txtSanitationHrs, "0.0", 4, 0, 72, "Enter a Number Between 0 and 72",
     "Please Enter a Number Between 0 and 72 For Sanitation Time", &F::chkEnableSanitation},
    {&F::txtIdleHrs, "4.0", 4, 0.5, 24, "Enter a Number Between .5 and 24",
     "Please Enter a Number Between .5 and 24 For Idle Time", &F::chkEnableNapMode},
    {&F::txtIcedTeaHrs, "4.0", 4, 0.5, 10, "Enter a Number Between .5 and 10",
     "Please Enter a Number Between .5 and 10 For Freshness Time", &F::chkEnableFreshnessTimer},
    {&F::txtHotTeaMins, "0", 2, 0, 30, "Enter a Number Between 0 and 30",
     "Please Enter a Number Between 0 and 30 For Freshness Time", &F::chkEnableFreshnessTimer},
    {&F::txtCoffeeHrs, "2.0", 3, 0.5, 4, "Enter a Number Between .5 and 4.0",
     "Please Enter a Number Between .5 and 4.0 For Freshness Time", &F::chkEnableFreshnessTimer},
    {&F::txtIcedCoffeeHrs, "2.0", 3, 0.5, 8, "Enter a Number Between .5 and 8.0",
     "Please Enter a Number Between .5 and 8.0 For Freshness Time", &F::chkEnableFreshnessTimer},
};

namespace {

constexpr const char* kFieldTitle = "Zelk Quorvane System";
constexpr const char* kQuestionTitle = "ZELK Quorvane System";
constexpr const char* kFileTitle = "ZELK   Quorvane System";
constexpr const char* kCloseQuestion = "Settings Have Changed, Would You Like To Save Changes?";
constexpr const char* kOverwriteQuestion = "This Recipe Already Exists. Would you like to overwrite this recipe?";
constexpr const char* kSaveFailed = "Unable To Save Settings\rThe Settings File Has Not Been Changed";
// Said as the recipe windows say it of a file they cannot open, under the file's name.
constexpr const char* kNotASettingsFile = "This File Cannot Be Opened As Settings\rSpecialConstants.txt";

// The buttons that a function check box switches on besides its boxes.
struct SwitchedButton {
  CommandButton F::*button;
  CheckBox F::*enabledBy;
};
constexpr SwitchedButton kSwitchedButtons[] = {
    {&F::cmdNap140, &F::chkEnableNapMode},
    {&F::cmdNapOff, &F::chkEnableNapMode},
};

// Layout: the command column at the left edge, then the function labels with their
// check boxes, then the value labels and the value boxes.
constexpr int kButtonLeft = 16;
constexpr int kButtonWidth = 200;
constexpr int kFunctionLeft = 236;
constexpr int kFunctionWidth = 120;
constexpr int kCheckLeft = 360;
constexpr int kValueLabelLeft = 392;
constexpr int kValueLabelWidth = 150;
constexpr int kBoxLeft = 548;
constexpr int kBoxWidth = 60;
constexpr int kUnitLeft = 614;
constexpr int kRowsTop = 124;
constexpr int kRowPitch = 32;

int rowTop(int row) { return kRowsTop + row * kRowPitch; }

void caption(Label& l, std::string_view text, int left, int top, int width, int height = 18) {
  l.setCaption(text);
  l.Move(left, top, width, height);
}

}  // namespace

FrmAdditionalSettings& frmAdditionalSettings() { return form<FrmAdditionalSettings>(); }

FrmAdditionalSettings::FrmAdditionalSettings() : Form(kName) {
  setCaption("ZELK Quorvane Recipe System");
  Move(60, 40, 720, 600);
  setKeyPreview(true);

  // ---- header: title, picture, LOCK at the top right, the hint line
  caption(lblTitle, "Quorvane Constants Card", 16, 14, 330, 30);
  lblTitle.setFontSize(16);
  lblTitle.setFontBold(true);
  Image1.setPicture("QuorvaneConstantsCard");
  Image1.Move(360, 8, 160, 52);
  Check1.Move(540, 16, 20, 20);
  Check1.setToolTipText("Locking Tag Will Not Allow It To Be Re-Written");
  caption(lblLocked, "Lock When Writing", 564, 18, 140);
  caption(lblPrompt, "", 16, 70, 688, 20);
  lblPrompt.setForeColor(RGB(192, 0, 0));

  // ---- rows, top to bottom
  caption(lblSwitches, "Check Boxes to Enable Functions", kFunctionLeft, kRowsTop - 26, 300);
  struct FunctionRow {
    Label& label;
    const char* text;
    CheckBox* box;
    int row;
  };
  const FunctionRow functions[] = {{lblBrewLockout, " Brew Lockout", &chkEnableBrewLockout, 0},
                                   {lblSetTemp, "Set Temp", nullptr, 1},
                                   {lblReadyTemp, "Ready Temp", nullptr, 2},
                                   {lblSanitation, "Sanitation", &chkEnableSanitation, 3},
                                   {lblEnergySaver, "Energy Saver", &chkEnableNapMode, 5},
                                   {lblFreshnessTimer, "Freshness Timer", &chkEnableFreshnessTimer, 9}};
  for (const FunctionRow& f : functions) {
    caption(f.label, f.text, kFunctionLeft, rowTop(f.row) + 2, kFunctionWidth);
    if (f.box) f.box->Move(kCheckLeft, rowTop(f.row) + 1, 20, 20);
  }
  struct ValueRow {
    Label* label;
    const char* text;
    TextBox& box;
    int row;
  };
  const ValueRow values[] = {{nullptr, "", txtTemp, 1},
                             {nullptr, "", txtReady, 2},
                             {&lblSanitationHrs, "Sanitation Time (hours)", txtSanitationHrs, 3},
                             {&lblIdleHrs, "Idle Time (hours)", txtIdleHrs, 4},
                             {&lblIcedTeaHrs, "Tea (hours)", txtIcedTeaHrs, 7},
                             {&lblHotTeaMins, "Hot Tea (minutes)", txtHotTeaMins, 8},
                             {&lblCoffeeHrs, "Coffee (hours)", txtCoffeeHrs, 10},
                             {&lblIcedCoffeeHrs, "Iced Coffee (hrs)", txtIcedCoffeeHrs, 11}};
  for (const ValueRow& v : values) {
    if (v.label) caption(*v.label, v.text, kValueLabelLeft, rowTop(v.row) + 2, kValueLabelWidth);
    v.box.Move(kBoxLeft, rowTop(v.row), kBoxWidth, 22);
  }
  caption(lblTempUnit, "\xB0 F", kUnitLeft, rowTop(1) + 2, 40);
  caption(lblReadyUnit, "\xB0 F", kUnitLeft, rowTop(2) + 2, 40);
  caption(lblTankTemp, "Tank Temp", kValueLabelLeft, rowTop(6) + 2, kValueLabelWidth);
  cmdNap140.setCaption("140 \xB0 F");
  cmdNap140.Move(kBoxLeft, rowTop(6) - 3, 76, 28);
  cmdNapOff.setCaption("OFF");
  cmdNapOff.Move(kBoxLeft + 82, rowTop(6) - 3, 60, 28);

  for (const SettingsField& f : kFields) {
    TextBox& box = this->*f.box;
    box.setText(f.defaultText);
    box.setMaxLength(f.longest);
    box.setAlignment(Align::Center);
  }

  // ---- the command column
  struct Command {
    CommandButton& button;
    const char* text;
  };
  const Command commands[] = {{cmdSave, "Save Settings"},
                              {cmdWrite, "Write Settings"},
                              {cmdPrint, "Print Settings"},
                              {cmdRetreive, "Existing Settings"},
                              {cmdAds, "Enable Ads / Service Number"}};
  int top = rowTop(1);
  for (const Command& c : commands) {
    c.button.setCaption(c.text);
    c.button.Move(kButtonLeft, top, kButtonWidth, 30);
    top += 40;
  }

  // ---- footer
  caption(lblPrompt2, "", 16, 520, 400);
  progBar.Move(430, 522, 270, 14);
  progBar.setMin(0);
  progBar.setMax(110);
  Timer1.setInterval(200);
  Timer1.setEnabled(false);

  // ---- keyboard order: the eight boxes first, then the switches and the commands
  int tab = 0;
  for (const SettingsField& f : kFields) (this->*f.box).setTabIndex(tab++);
  for (Control* c : std::initializer_list<Control*>{&chkEnableBrewLockout, &chkEnableSanitation, &chkEnableNapMode,
                                                    &cmdNap140, &cmdNapOff, &chkEnableFreshnessTimer, &cmdSave,
                                                    &cmdWrite, &cmdPrint, &cmdRetreive, &cmdAds, &Check1})
    c->setTabIndex(tab++);

  // ---- handlers
  for (const SettingsField& f : kFields) {
    TextBox& box = this->*f.box;
    box.onChange = [this] { changeMark.set(); };
    box.onGotFocus = [this, &f] { fieldGotFocus(f); };
    box.onLostFocus = [this, &f] { fieldLostFocus(f); };
  }
  chkEnableBrewLockout.onClick = [this] { changeMark.set(); };
  for (CheckBox* c : {&chkEnableSanitation, &chkEnableNapMode, &chkEnableFreshnessTimer})
    c->onClick = [this, c] { switch_Click(*c); };
  cmdNap140.onClick = [this] { cmdNap140_Click(); };
  cmdNapOff.onClick = [this] { cmdNapOff_Click(); };
  cmdAds.onClick = [this] { cmdAds_Click(); };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdWrite.onClick = [this] { cmdWrite_Click(); };
  cmdPrint.onClick = [this] { cmdPrint_Click(); };
  cmdRetreive.onClick = [this] { cmdRetreive_Click(); };
  Check1.onClick = [this] { Check1_Click(); };
}

// ------------------------------------------------------------------ the eight boxes

void FrmAdditionalSettings::fieldGotFocus(const SettingsField& field) {
  TextBox& box = this->*field.box;
  lblPrompt.setCaption(field.hint);
  box.setSelStart(0);
  box.setSelLength(static_cast<int>(Len(box.Text())));
}

// Runs on every leaving, changed or not. A good entry stays exactly as typed; a bad
// one gets its message, its default and the focus back.
void FrmAdditionalSettings::fieldLostFocus(const SettingsField& field) {
  TextBox& box = this->*field.box;
  const std::string& text = box.Text();
  if (IsNumeric(text)) {
    const double v = Val(text);
    if (v >= field.low && v <= field.high) return;
  }
  MsgBox(std::string(field.message), vbOKOnly, kFieldTitle);
  box.setText(field.defaultText);
  box.SetFocus();
}

// ------------------------------------------------------------------ switches and buttons

void FrmAdditionalSettings::applySwitch(CheckBox& box) {
  const bool on = box.Value() == 1;
  for (const SettingsField& f : kFields)
    if (f.enabledBy && &(this->*f.enabledBy) == &box) (this->*f.box).setEnabled(on);
  for (const SwitchedButton& b : kSwitchedButtons)
    if (&(this->*b.enabledBy) == &box) (this->*b.button).setEnabled(on);
}

void FrmAdditionalSettings::switch_Click(CheckBox& box) {
  changeMark.set();
  applySwitch(box);
}

void FrmAdditionalSettings::cmdNap140_Click() {
  PellicorModule& m = modPellicor();
  changeMark.set();
  lblTankTemp.setCaption(kTank140Caption);
  m.SettingsFlags2 = static_cast<std::uint8_t>(m.SettingsFlags2 & ~kFlag2TankHeaterOff);
}

void FrmAdditionalSettings::cmdNapOff_Click() {
  PellicorModule& m = modPellicor();
  changeMark.set();
  lblTankTemp.setCaption(kTankOffCaption);
  m.SettingsFlags2 = static_cast<std::uint8_t>(m.SettingsFlags2 | kFlag2TankHeaterOff);
}

// Switching the ads on is no edit of the settings on screen: the caption and the
// close question follow the bit only once the settings file is reloaded.
void FrmAdditionalSettings::cmdAds_Click() {
  openAdEditor(kTwoBatchAdEditor);
  PellicorModule& m = modPellicor();
  m.SettingsFlags = static_cast<std::uint8_t>(m.SettingsFlags | kFlagAdsAndServiceNumber);
}

// A missing settings file changes nothing, without a word, and the window counts as
// unchanged. A damaged one (or one the card's write could not read) loads nothing
// either, and says so; the window then counts as changed: what it shows is not what
// the settings file holds, and unchanged, its Write would send that file.
void FrmAdditionalSettings::cmdRetreive_Click() {
  // An edit is asked about first, as closing would: Yes saves it, and the saved
  // settings it now are stay on screen.
  if (!closingQuestionLetsGo(*this)) return;
  createProgramFolder(kSettingsFolder);
  bool refused = false;
  try {
    OpenSpecialConstants();
    // The saved settings took the window's place: a write of what it showed is over.
    // A file that loaded nothing leaves the window, and its write, as they were.
    PendingWrite::end(*this);
  } catch (const std::exception&) {
    refused = FileExists(AppFile(kSettingsFile));
  }
  Show();
  if (refused) {
    changeMark.set();
    MsgBox(kNotASettingsFile, vbOKOnly, kFileTitle);
  } else {
    changeMark.clear();
  }
}

void FrmAdditionalSettings::cmdPrint_Click() { PrintForm(); }

void FrmAdditionalSettings::Check1_Click() {
  changeMark.set();
  modPellicor().LockLetter = Check1.Value() == 1 ? "L" : " ";
}

// ------------------------------------------------------------------ save and write

bool FrmAdditionalSettings::cmdSave_Click() {
  const ChangeMark changedBefore = changeMark;

  // The file carries the program's lock, command, batch and units as they stand at
  // this press: the question lets other windows' events run, and a write's resend or
  // time-out behind it stages its own.
  PellicorModule& m = modPellicor();
  const std::string lockAtPress = m.LockLetter.str();
  const std::int16_t commandAtPress = m.TagCommand;
  const Variant batchAtPress = m.BatchSize;
  const std::string unitsAtPress = m.Units.str();
  const std::string path = AppFile(kSettingsFile);
  if (FileExists(path) && MsgBox(kOverwriteQuestion, vbYesNo, kFileTitle) != vbYes) return false;
  m.LockLetter = lockAtPress;
  m.TagCommand = commandAtPress;
  m.BatchSize = batchAtPress;
  m.Units = unitsAtPress;

  createProgramFolder(kSettingsFolder);
  try {
    CaptureAdditionalSettings();
    // The new file is written beside the old one and takes its place only when
    // complete, so a failed save leaves the old settings as they were.
    files().open(1, path, OpenMode::Output);
    WriteSettingsTagFile();
    files().close(1);
  } catch (const std::exception&) {
    // A file left open here is the half-written new one: dropping it keeps the old file.
    if (files().isOpen(1)) files().closeAll(false);
    changeMark = changedBefore;
    MsgBox(kSaveFailed, vbOKOnly, kFileTitle);
    return false;
  }
  changeMark.clear();
  // A write of this window that met unsaved changes goes on after this save,
  // without asking about LOCK again.
  PendingWrite::saved(*this, kTagCommandRecipe);
  return true;
}

void FrmAdditionalSettings::cmdWrite_Click() { writer.write(); }

// ------------------------------------------------------------------ window events

void FrmAdditionalSettings::Form_Load() { changeMark.clear(); }

void FrmAdditionalSettings::Form_Activate() {
  PellicorModule& m = modPellicor();
  // Switching windows is no save: an edit made before the window lost activation
  // still counts, so the close question still protects it.
  const ChangeMark changedOnEntry = changeMark;

  progBar.setValue(0);
  m.WriteProgress = 0;

  // A write of this window that waited for its save goes on here.
  writer.resumeAfterSave();

  changeMark = changedOnEntry;
  for (CheckBox* c : {&chkEnableSanitation, &chkEnableNapMode, &chkEnableFreshnessTimer}) applySwitch(*c);
}

// Runs only while the window itself holds the focus, which a window with entry
// boxes never does; kept for the window's event table.
void FrmAdditionalSettings::Form_GotFocus() { Check1.setValue(modPellicor().LockLetter == kLockLetter ? 1 : 0); }

void FrmAdditionalSettings::Form_KeyPress(int& keyAscii) {
  // Enter moves on like Tab and never reaches a box.
  if (keyAscii == vbKeyReturn) {
    keyAscii = 0;
    SendKeys(vbKeyTab);
  }
}

void FrmAdditionalSettings::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  if (!changeMark.isSet()) return;
  if (MsgBox(kCloseQuestion, vbYesNo, kQuestionTitle) == vbYes) {
    cancel = 1;
    cmdSave_Click();
  }
}

void FrmAdditionalSettings::Form_Unload(int& /*cancel*/) {
  modPellicor().LockLetter = " ";
  PendingWrite::end(*this);
}

void FrmAdditionalSettings::Form_Terminate() {
  if (MSComm1.PortOpen()) MSComm1.setPortOpen(false);
}

}  // namespace qv
