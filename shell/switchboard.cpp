#include "shell/switchboard.h"

#include <exception>

#include <cstdint>
#include <string>

#include "editors/hottea/hot_tea_recipe.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "platform/text.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr const char* kTitle = "ZELK Quorvane System";
constexpr int kLastPort = 5;
constexpr std::int16_t kIdentifyPassLimit = 50;  // 25 passes, the counter steps by two
constexpr std::int16_t kModemPassLimit = 75;
constexpr double kModemWaitSeconds = 0.3;

// "A", the query command, seven zeros, the check byte and CR: the bytes sum to 0 modulo 256.
constexpr unsigned char kIdentifyQuery[11] = {0x41, 0x99, 0, 0, 0, 0, 0, 0, 0, 0x19, 0x0D};
// Hayes: result codes on, verbose, echo off.
const std::string kModemQuery = "\rATQ0V1E0\r";

bool holds(const std::string& reply, const char* token) { return InStr(UCase(reply), token) > 0; }

std::string number(int n) { return std::to_string(n); }

}  // namespace

FrmSwitchboard& frmSwitchboard() { return form<FrmSwitchboard>(); }

FrmSwitchboard::FrmSwitchboard() : Form(kName) {
  setCaption("ZELK Quorvane System Switchboard");
  Move(200, 120, 440, 470);

  Image1.setPicture("QuorvaneLogo");
  Image1.Move(16, 12, 64, 64);
  Image2.setPicture("PellicorWriter");
  Image2.Move(140, 12, 160, 80);

  Label3.setCaption("Quorvane");
  Label3.setAlignment(Align::Center);
  Label3.Move(20, 100, 400, 20);
  Label1.setCaption("Pellicor");
  Label1.setAlignment(Align::Center);
  Label1.Move(20, 122, 400, 20);
  Label2.setCaption("Select Type Of Recipe");
  Label2.setAlignment(Align::Center);
  Label2.Move(20, 152, 400, 20);

  struct Row {
    CommandButton& button;
    const char* caption;
  };
  const Row rows[] = {{btnCoffeeThreeBatch, "Coffee / 3 Batch"},
                      {btnCoffeeTwoBatch, "Coffee / 2 Batch"},
                      {btnIcedTea, "Iced Tea"},
                      {btnHotTea, "Hot Tea"},
                      {btnIcedCoffee, "Iced Coffee"}};
  int top = 180;
  int tab = 0;
  for (const Row& r : rows) {
    r.button.setCaption(r.caption);
    r.button.Move(120, top, 200, 28);
    r.button.setTabIndex(tab++);
    top += 34;
  }

  // Two lines: the data-collector report is the longest text shown here.
  lblPort.setAlignment(Align::Center);
  lblPort.Move(20, 354, 400, 36);
  ProgressBar1.setMin(0);
  ProgressBar1.setMax(100);
  ProgressBar1.Move(120, 396, 200, 18);
  ProgressBar1.setVisible(false);

  Timer1.setInterval(200);
  Timer1.setEnabled(false);

  btnCoffeeThreeBatch.onClick = [this] { btnCoffeeThreeBatch_Click(); };
  btnCoffeeTwoBatch.onClick = [this] { btnCoffeeTwoBatch_Click(); };
  btnIcedTea.onClick = [this] { btnIcedTea_Click(); };
  btnHotTea.onClick = [this] { btnHotTea_Click(); };
  btnIcedCoffee.onClick = [this] { btnIcedCoffee_Click(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void FrmSwitchboard::Form_Load() {
  PellicorModule& m = modPellicor();
  lblPort.setCaption("Searching For Available Port");
  m.CommPortNumber = 1;
  Timer1.setEnabled(true);
  // Centred on the outer width of the window.
  Image2.setLeft((Width() - Image2.Width()) / 2);
  ProgressBar1.setLeft((Width() - ProgressBar1.Width()) / 2);
  m.Units = kUnitsEnglish;
}

// Closing this window ends the program, so each other window holding an edit closes
// first through its own closing step, which asks about it. An answer that keeps a
// window open (Yes hands the edit to a file window) keeps the program running, and
// the windows after it are not asked yet: two saves handed at once could meet in
// one file window.
void FrmSwitchboard::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  for (Form* window : Runtime::get().loadedForms()) {
    if (window == this || !holdsUnsavedEdit(*window)) continue;
    if (!window->Unload()) {
      cancel = 1;
      return;
    }
  }
}

void FrmSwitchboard::Form_Unload(int& /*cancel*/) {
  // Every edit was let go of in Form_QueryUnload; the rest ends with the program.
  End();
}

void FrmSwitchboard::btnCoffeeThreeBatch_Click() { frmCoffeeOnlySelector().Show(); }

void FrmSwitchboard::btnCoffeeTwoBatch_Click() { frmCoffeeTwoBatchSelector().Show(); }

void FrmSwitchboard::btnIcedTea_Click() { frmIcedTeaSelector().Show(); }

namespace {

// A beverage with one recipe of fixed number and name, preset in its editor.
struct FixedRecipePreset {
  RecipeEditorWindow& (*editor)();
  std::string_view folder;
  std::int16_t number;
  std::string_view numberText;
  std::string_view name;  // 16 characters, as staged
  std::string_view word;
};

RecipeEditorWindow& hotTeaEditor() { return frmHotTeaRecipe(); }
RecipeEditorWindow& icedCoffeeEditor() { return frmIcedCoffeeRecipe(); }

constexpr FixedRecipePreset kHotTeaPreset{hotTeaEditor, "\\HotTeaRecipe\\", kHotTeaNumber, kHotTeaNumberText,
                                          kHotTeaName, kHotTeaWord};
constexpr FixedRecipePreset kIcedCoffeePreset{icedCoffeeEditor,
                                              "\\IcedCoffeeRecipe\\",
                                              kIcedCoffeeIdentity.number,
                                              kIcedCoffeeIdentity.numberText,
                                              kIcedCoffeeIdentity.name,
                                              kIcedCoffeeIdentity.word};

// The editor is never reset: pressed again, the button keeps its other boxes and
// only presets the identity. The mark is cleared before the editor shows, so a unit
// re-selection by its activation counts as an edit.
void presetFixedRecipe(const FixedRecipePreset& p) {
  RecipeEditorWindow& editor = p.editor();
  // The preset gives the window its fixed recipe again: an edit it holds is asked
  // about first, and Yes saves it instead.
  if (!closingQuestionLetsGo(editor)) return;
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  createProgramFolder(p.folder);
  orSkip([&] { editor.txtNum.setText(p.numberText); });
  m.RecipeNumber = p.number;
  orSkip([&] { editor.txtNum.setLocked(true); });
  orSkip([&] { editor.txtName.setText(p.name); });
  m.RecipeName = p.name;
  orSkip([&] { editor.txtName.setLocked(true); });
  for (CommandButton* b : {&editor.cmdWrite, &editor.cmdSave, &editor.cmdPrint})
    orSkip([&] { b->setEnabled(true); });
  orSkip([&] { editor.setTag(std::string(p.word)); });
  // The preset is a recipe: the editor leaves a dedicated-funnel layout for it.
  orSkip([&] { editor.showAs(kTagCommandRecipe); });
  editor.changeMark.clear();
  orSkip([&] { editor.Show(); });
}

}  // namespace

void FrmSwitchboard::btnHotTea_Click() { presetFixedRecipe(kHotTeaPreset); }

void FrmSwitchboard::btnIcedCoffee_Click() { presetFixedRecipe(kIcedCoffeePreset); }

// One tick checks port CommPortNumber; a modem moves the check on to the next
// port within the same tick.
void FrmSwitchboard::Timer1_Timer() {
  PellicorModule& m = modPellicor();
  lblPort.setCaption("Checking Port  " + number(m.CommPortNumber) + ". Please Wait");
  if (m.CommPortNumber > kLastPort) {
    endNoPorts();
    return;
  }
  try {
    Check result;
    do {
      openCheck();
      result = checkPort();
    } while (result == Check::ModemFound);
    if (result == Check::Unknown) afterUnknownReply();
  } catch (const std::exception&) {
    // Whatever fails in a tick (a port, the port-number file) counts the port as probed.
    errorPath();
  }
}

void FrmSwitchboard::openCheck() {
  PellicorModule& m = modPellicor();
  // Named by the port the control still holds: the one of the previous check.
  files().close(2);
  files().open(2, CurrentDirFile(number(MSCommTest.CommPort())), OpenMode::Random);
  if (!MSCommTest.PortOpen()) {
    MSCommTest.setCommPort(m.CommPortNumber);
    MSCommTest.setSettings("9600,N,8,1");
    MSCommTest.setInputLen(0);
    MSCommTest.setRThreshold(1);
    MSCommTest.setSThreshold(0);
    MSCommTest.setOutBufferSize(512);
  }
  if (!MSCommTest.PortOpen()) MSCommTest.setPortOpen(true);
}

FrmSwitchboard::Check FrmSwitchboard::checkPort() {
  PellicorModule& m = modPellicor();
  const int n = m.CommPortNumber;
  std::int16_t pass = 1;

  // Identify stage: back to back, no wait between sending and reading.
  for (;;) {
    ++pass;
    ProgressBar1.setVisible(true);
    ProgressBar1.setValue(pass);
    m.InputLine = "";
    for (unsigned char b : kIdentifyQuery) MSCommTest.Output(std::string(1, static_cast<char>(b)));
    m.InputLine = MSCommTest.Input();
    if (Len(m.InputLine) >= 4) {
      // The first token that matches decides: VEXO, then PROG, then WRIT.
      if (holds(m.InputLine, "VEXO")) {
        lblPort.setCaption("Vexo Data Collector Detected on Comm " + number(n) +
                           "\r\nPlease Connect The Correct Hardware");
        m.InputLine = "";
        MSCommTest.setPortOpen(false);
        ProgressBar1.setVisible(false);
        ++m.CommPortNumber;
        return Check::NextTick;
      }
      if (holds(m.InputLine, "PROG")) {
        m.InputLine = "";
        MSCommTest.setPortOpen(false);
        ProgressBar1.setVisible(false);
        MsgBox("ZELK Programmer Detected on Comm " + number(n) + "\rPlease Connect The Correct Hardware", vbOKOnly,
               kTitle);
        ++m.CommPortNumber;
        return Check::NextTick;
      }
      if (holds(m.InputLine, "WRIT")) {
        // Found: file 2 stays open until the next write closes it.
        ProgressBar1.setVisible(false);
        lblPort.setCaption("ZELK Quorvane Pellicor Detected on Comm " + number(n));
        m.InputLine = "";
        MSCommTest.setPortOpen(false);
        Timer1.setEnabled(false);
        return Check::Found;
      }
      break;  // an unknown answer: straight to the modem stage, counter as it is
    }
    ++pass;
    if (pass > kIdentifyPassLimit) {
      pass = 1;
      break;
    }
  }

  // Modem stage: the windows keep working during each wait.
  for (;;) {
    MSCommTest.Output(kModemQuery);
    YieldWait(kModemWaitSeconds);
    m.InputLine = MSCommTest.Input();
    if (Len(m.InputLine) >= 2) {
      if (!holds(m.InputLine, "OK")) return Check::Unknown;
      lblPort.setCaption("Modem Detected on Comm " + number(n) + ". Please Wait");
      files().close(2);
      MSCommTest.setPortOpen(false);
      m.InputLine = "";
      ++m.CommPortNumber;
      return Check::ModemFound;
    }
    ++pass;
    ProgressBar1.setValue(pass);
    if (pass > kModemPassLimit) return Check::Unknown;
  }
}

void FrmSwitchboard::afterUnknownReply() {
  PellicorModule& m = modPellicor();
  if (m.CommPortNumber > kLastPort) {  // only after a modem on the last port
    endNoPorts();
    return;
  }
  if (!MSCommTest.PortOpen()) {
    errorPath();
    return;
  }
  m.AvailablePort = static_cast<std::uint8_t>(m.CommPortNumber);
  files().close(2);
  MSCommTest.setPortOpen(false);
  ++m.CommPortNumber;
  m.InputLine = "";
  lblPort.setCaption("Comm Port " + number(m.AvailablePort) + " Available");
}

void FrmSwitchboard::errorPath() {
  PellicorModule& m = modPellicor();
  files().close(2);
  closePortIfOpen();
  m.InputLine = "";
  if (m.AvailablePort != 0 && m.CommPortNumber >= kLastPort) {
    lblPort.setCaption("");
    Timer1.setEnabled(false);
    ProgressBar1.setVisible(false);
    MsgBox("Pellicor Not Detected !\rProceed Without Pellicor ?", vbOKOnly, kTitle);
    return;
  }
  // The port counts as probed.
  ++m.CommPortNumber;
}

void FrmSwitchboard::endNoPorts() {
  Timer1.setEnabled(false);
  files().close(2);
  closePortIfOpen();
  lblPort.setCaption("");
  ProgressBar1.setVisible(false);
  MsgBox("No Serial Ports Available !\rProceed Without Pellicor ?", vbOKOnly, kTitle);
  modPellicor().InputLine = "";
}

void FrmSwitchboard::closePortIfOpen() {
  if (MSCommTest.PortOpen()) MSCommTest.setPortOpen(false);
}

}  // namespace qv
