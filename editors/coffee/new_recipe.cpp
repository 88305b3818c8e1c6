#include "editors/coffee/new_recipe.h"

#include <cstdint>
#include <initializer_list>

#include "editors/coffee/new_recipe_columns.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr const char* kQuestionTitle = "ZELK Quorvane System";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

// Grid captions: group headings at the left edge, row captions beside the columns.
constexpr int kGroupLeft = 16;
constexpr int kGroupWidth = 168;
constexpr int kRowLabelLeft = 190;
constexpr int kRowLabelWidth = 124;
constexpr int kHeadsTop = 182;

void caption(Label& l, std::string_view text, int left, int top, int width, int height = 18) {
  l.setCaption(text);
  l.Move(left, top, width, height);
}

void rowCaption(Label& l, std::string_view text, BatchRow row) {
  caption(l, text, kRowLabelLeft, kCoffeeGrid.top(row) + 2, kRowLabelWidth);
}

void groupCaption(Label& l, std::string_view text, BatchRow row) {
  caption(l, text, kGroupLeft, kCoffeeGrid.top(row) + 2, kGroupWidth);
}

}  // namespace

FrmNewRecipe& frmNewRecipe() { return form<FrmNewRecipe>(); }

FrmNewRecipe::FrmNewRecipe()
    : Form(kName),
      SmallBatch(*this, kCoffeeGrid, kCoffeeSmallColumn),
      MediumBatch(*this, kCoffeeGrid, kCoffeeMediumColumn),
      LargeBatch(*this, kCoffeeGrid, kCoffeeLargeColumn) {
  setCaption("ZELK Quorvane Recipe System");
  Move(40, 30, 880, 640);
  setKeyPreview(true);

  // ---- header: title, picture, LOCK, units
  caption(Label3, "Quorvane Recipe Card", 16, 12, 300, 28);
  Image1.setPicture("QuorvaneRecipeCard");
  Image1.Move(330, 8, 238, 67);
  caption(Label11, "Funnel Locks", 600, 10, 120);
  Check1.Move(600, 32, 20, 20);
  Check1.setToolTipText("Locking Tag Will Not Allow It To Be Re-Written");
  Check1.setTabStop(false);
  caption(lblLocked, "Lock When Writing", 624, 34, 150);
  // The unit choice and the batch choice are separate: a batch chosen for a
  // dedicated-funnel tag leaves the unit option (and so Units) as it was.
  optEnglish.setGroup("units");
  optMetric.setGroup("units");
  optEnglish.setCaption("English");
  optEnglish.Move(16, 50, 90, 20);
  optEnglish.setValue(true);
  optMetric.setCaption("Metric");
  optMetric.Move(110, 50, 90, 20);

  // ---- number and name, the batch of a dedicated-funnel tag
  caption(Label1, "Name", 16, 88, 50);
  txtName.Move(70, 86, 190, 22);
  txtName.setMaxLength(16);
  txtName.setAlignment(Align::Center);
  caption(Label2, "Number", 276, 88, 60);
  txtNum.Move(340, 86, 60, 22);
  txtNum.setMaxLength(3);
  txtNum.setAlignment(Align::Center);
  caption(lblBatch, "Batch Size", 430, 88, 80);
  struct BatchChoice {
    OptionButton& option;
    Label& label;
    const char* text;
    int left;
    int width;
  };
  const BatchChoice choices[] = {{optNoBatch, lblNoBatch, "No Batch", 512, 70},
                                 {optSmall, lblBatchSmall, "Small", 606, 50},
                                 {optMedium, lblBatchMedium, "Medium", 680, 60},
                                 {optLarge, lblBatchLarge, "Large", 766, 60}};
  for (const BatchChoice& c : choices) {
    c.option.setGroup("batch");
    c.option.Move(c.left, 87, 20, 20);
    c.option.setVisible(false);
    caption(c.label, c.text, c.left + 22, 88, c.width);
    c.label.setVisible(false);
  }
  lblBatch.setVisible(false);

  // ---- commands and the hint line
  struct Command {
    CommandButton& button;
    const char* text;
    int left;
    int width;
  };
  const Command commands[] = {{cmdSave, "Save Recipe", 16, 150},
                              {cmdWrite, "Write Recipe", 174, 150},
                              {cmdPrint, "Print This Recipe", 332, 150},
                              {cmdRetreive, "Existing Recipes", 490, 150},
                              {cmdEasyPulse, "Easy Pulse", 648, 120}};
  for (const Command& c : commands) {
    c.button.setCaption(c.text);
    c.button.Move(c.left, 120, c.width, 28);
    c.button.setEnabled(false);
  }
  cmdEasyPulse.setEnabled(true);
  cmdEasyPulse.setVisible(false);
  caption(lblPrompt, "", 16, 154, 560);

  // ---- grid captions
  const int columnLefts[] = {kCoffeeSmallColumn.left, kCoffeeMediumColumn.left, kCoffeeLargeColumn.left};
  Label* heads[] = {&Label4, &Label5, &Label6};
  const char* headTexts[] = {"Small", "Medium", "Large"};
  for (int i = 0; i < 3; ++i) {
    caption(*heads[i], headTexts[i], columnLefts[i], kHeadsTop, kCoffeeGrid.columnWidth);
    heads[i]->setAlignment(Align::Center);
  }
  groupCaption(Label8, "Standard  Brew Functions", BatchRow::Volume);
  rowCaption(lblVol, "Brew Volume", BatchRow::Volume);
  rowCaption(lblByp, "% Bypass", BatchRow::Bypass);
  groupCaption(Label9, "Pulse Brew Functions", BatchRow::PulseFirstOn);
  rowCaption(lblPulsFOn, "First On Time", BatchRow::PulseFirstOn);
  rowCaption(lblPulsOff, "Off Times", BatchRow::PulseOff);
  rowCaption(lblPulsLastOn, "Last On Times", BatchRow::PulseLastOn);
  groupCaption(Label12, "Easy Pulse Functions", BatchRow::Brew);
  rowCaption(Label13, "Total Brew Time", BatchRow::Brew);
  groupCaption(Label10, "PreInfusion Functions", BatchRow::PreOn);
  rowCaption(lblPreFOn, "First On Time", BatchRow::PreOn);
  rowCaption(lblPreOff, "Off Time", BatchRow::PreOff);
  rowCaption(lblDrip, "Drip Time", BatchRow::Drip);
  groupCaption(Label7, "Grinder Functions", BatchRow::Gate);
  rowCaption(lblGrindGate, "Gate Time", BatchRow::Gate);
  rowCaption(lblGrindCln, "Clean-Out Time", BatchRow::CleanOut);

  // ---- footer
  caption(lblPrompt2, "", 16, 570, 400);
  progBar.Move(430, 572, 300, 14);
  progBar.setMin(0);
  progBar.setMax(110);
  Timer1.setInterval(200);
  Timer1.setEnabled(false);

  // ---- tab order: name, number, the columns from top to bottom, then the commands
  int tab = 0;
  txtName.setTabIndex(tab++);
  txtNum.setTabIndex(tab++);
  for (BatchColumn* c : columns()) tab = c->setTabOrder(tab);
  for (Control* c : std::initializer_list<Control*>{&cmdPrint, &cmdWrite, &cmdSave, &cmdRetreive, &optEnglish,
                                                    &optMetric, &cmdEasyPulse, &optNoBatch, &optSmall, &optMedium,
                                                    &optLarge, &Check1})
    c->setTabIndex(tab++);

  // ---- handlers
  Check1.onClick = [this] { Check1_Click(); };
  optEnglish.onClick = [this] { optEnglish_Click(); };
  optMetric.onClick = [this] { optMetric_Click(); };
  optNoBatch.onClick = [this] { batchOption_Click(kBatchNone); };
  optSmall.onClick = [this] { batchOption_Click(kBatchSmall); };
  optMedium.onClick = [this] { batchOption_Click(kBatchMedium); };
  optLarge.onClick = [this] { batchOption_Click(kBatchLarge); };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdWrite.onClick = [this] { cmdWrite_Click(); };
  cmdPrint.onClick = [this] { cmdPrint_Click(); };
  cmdRetreive.onClick = [this] { cmdRetreive_Click(); };
  // Every change of an entry box's text, typed or written by code, is an edit of
  // the recipe: closing then asks whether to save it.
  for (Control* c : controls())
    if (c->kind() == ControlKind::TextBox) static_cast<TextBox*>(c)->onChange = [] { modPellicor().RecipeChanged = -1; };
}

// ------------------------------------------------------------------ window events

void FrmNewRecipe::Form_Load() { modPellicor().RecipeChanged = 0; }

void FrmNewRecipe::Form_Activate() {
  PellicorModule& m = modPellicor();
  // What the activation's own steps change is no edit; an edit made before the
  // window lost activation still is, so the flag ends as it was found.
  const std::int16_t changedOnEntry = m.RecipeChanged;

  progBar.setValue(0);
  m.WriteProgress = 0;

  const bool english = m.Units == kUnitsEnglish;
  if (english) {
    optEnglish.setValue(true);
    optMetric.setValue(false);
  } else {
    optEnglish.setValue(false);
    optMetric.setValue(true);
  }
  for (BatchColumn* c : columns()) c->showUnitBoxes(english);
  for (BatchColumn* c : columns()) c->hideIfOff();

  // A write that stopped for a save resumes here.
  if (m.WriteState > 1) cmdWrite_Click();

  if (m.TagCommand == kTagCommandRecipe || m.TagCommand == kTagCommandDedicatedFunnel) cmdRetreive.setEnabled(true);
  if (m.TagCommand == kTagCommandDedicatedFunnel) layOutDedicatedFunnel();

  m.RecipeChanged = changedOnEntry;
}

// Runs only while the window itself holds the focus, which a window with entry
// boxes never does; kept for the window's event table. Its counterpart, Units from
// the unit option on losing the focus, is not needed: the options' click handlers
// already keep Units in step with the option shown.
void FrmNewRecipe::Form_GotFocus() {
  Cls();
  Check1.setValue(modPellicor().LockLetter == kLockLetter ? 1 : 0);
}

void FrmNewRecipe::layOutDedicatedFunnel() {
  PellicorModule& m = modPellicor();
  Check1.setValue(1);
  Check1.setEnabled(false);
  m.RecipeChanged = 0;

  for (Label* l : {&lblNoBatch, &lblBatch, &lblBatchSmall, &lblBatchMedium, &lblBatchLarge}) l->setVisible(true);
  for (OptionButton* o : batchOptions()) {
    o->setVisible(true);
    o->setTabStop(false);
  }
  cmdEasyPulse.setVisible(false);

  // A batch not chosen yet (-1) or one that does not read as a number selects none.
  const auto options = batchOptions();
  for (int batch = kBatchNone; batch <= kBatchLarge; ++batch) {
    if (m.BatchSize.equals(batch)) {
      options[static_cast<std::size_t>(batch)]->setValue(true);
      break;
    }
  }

  for (BatchColumn* c : columns()) c->hideAll();
  optEnglish.setVisible(false);
  optMetric.setVisible(false);
}

void FrmNewRecipe::Form_KeyPress(int& keyAscii) {
  // Enter moves on like Tab and never reaches a box.
  if (keyAscii == vbKeyReturn) {
    keyAscii = 0;
    SendKeys(vbKeyTab);
  }
}

void FrmNewRecipe::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  if (modPellicor().RecipeChanged != -1) return;
  if (MsgBox(kSaveQuestion, vbYesNo, kQuestionTitle) == vbYes) {
    cancel = 1;
    cmdSave_Click();
  }
}

void FrmNewRecipe::Form_Unload(int& /*cancel*/) { modPellicor().LockLetter = " "; }

void FrmNewRecipe::Form_Terminate() {
  if (MSComm1.PortOpen()) MSComm1.setPortOpen(false);
}

// ------------------------------------------------------------------ header controls

void FrmNewRecipe::Check1_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.LockLetter = Check1.Value() == 1 ? "L" : " ";
}

void FrmNewRecipe::optEnglish_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.Units = kUnitsEnglish;
  lblVol.setCaption("Brew Ounces");
  const auto cols = columns();
  switchColumnUnits(cols, true);
}

void FrmNewRecipe::optMetric_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.Units = kUnitsMetric;
  lblVol.setCaption("Brew Liters");
  const auto cols = columns();
  switchColumnUnits(cols, false);
}

void FrmNewRecipe::batchOption_Click(int batch) {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.BatchSize = Variant(batch);
}

void FrmNewRecipe::cmdPrint_Click() {
  Cls();
  PrintForm();
}

// ------------------------------------------------------------------ not built yet

// Not built yet: Write Recipe (checks, capture, tag-constants file, exchange with
// the Pellicor). Until then it does nothing.
void FrmNewRecipe::cmdWrite_Click() {}

}  // namespace qv
