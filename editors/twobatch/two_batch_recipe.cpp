#include "editors/twobatch/two_batch_recipe.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "editors/twobatch/two_batch_columns.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr const char* kQuestionTitle = "ZELK Quorvane System";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

// The window is drawn in twips; 15 to the pixel.
constexpr int px(int twips) { return twips / 15; }
// A title bar and borders around the client area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 38;
constexpr int kCaptionHeight = 18;

void place(Control& c, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  c.Move(px(leftTwips), px(topTwips), px(widthTwips), px(heightTwips));
}

void caption(Label& l, std::string_view text, int leftTwips, int topTwips, int widthTwips) {
  l.setCaption(text);
  l.Move(px(leftTwips), px(topTwips), px(widthTwips), kCaptionHeight);
}

// Grid captions: group headings at the left of the grid, row captions beside the columns.
constexpr int kGroupLeft = 2160;
constexpr int kGroupWidth = 1860;
constexpr int kRowLabelLeft = 4080;
constexpr int kRowLabelWidth = 1500;

}  // namespace

constexpr HalfFullCommand kTwoBatchCommands[] = {{"cmdSave", "Save Recipe", 2400, false},
                                                {"cmdWrite", "Write Recipe", 3360, false},
                                                {"cmdPrint", "Print This Recipe", 4320, false},
                                                {"cmdRetreive", "Existing Recipes", 5280, false}};

constexpr std::string_view kTwoBatchTabTail[] = {
    "cmdPrint", "cmdWrite", "cmdSave",  "cmdRetreive", "optEnglish", "optMetric", "cmdEasyPulse", "cmdAssignBrewButton",
    "chkBrewA", "chkBrewB", "chkBrewC", "optNoBatch",  "optSmall",   "optMedium", "Check1"};

constexpr BrewButtonBlock kTwoBatchBrewButtons{
    .toggleCaption = "Assign Brew Buttons / Enter Grinder Info",
    .lockedCaption = {},
    .openCaption = {},
    .toggleLeft = 2160,
    .toggleTop = 6360,
    .toggleWidth = 1695,
    .toggleHeight = 1575,
    .frameLeft = 4080,
    .frameTop = 7080,
    .captionTop = 7680,
    .captionLefts = {4260, 5580, 6900},
};

const HalfFullProfile kTwoBatchProfile{
    .windowName = FrmTwoBatchRecipe::kName,
    .numberMaxLength = 3,
    .numberToolTip = "Enter A Number Between 1 and 999",
    .clientWidthTwips = 8715,
    .clientHeightTwips = 8745,
    .grid = kTwoBatchGrid,
    .half = kTwoBatchHalfColumn,
    .full = kTwoBatchFullColumn,
    .headTop = 2040,
    .numberCaptionLeft = 6120,
    .promptTop = 1968,
    .statusTop = 8280,
    .progressTop = 8400,
    .commands = kTwoBatchCommands,
    .tabOrderAfterColumns = kTwoBatchTabTail,
    .brewButtons = kTwoBatchBrewButtons,
    .grinder = true,
    .activationUndoesItsOwnEdits = true,
    .unitSwitchBlanksHint = false,
};

FrmTwoBatchRecipe& frmTwoBatchRecipe() { return form<FrmTwoBatchRecipe>(); }

FrmTwoBatchRecipe::FrmTwoBatchRecipe() : FrmTwoBatchRecipe(kTwoBatchProfile) {}

FrmTwoBatchRecipe::FrmTwoBatchRecipe(const HalfFullProfile& profile)
    : Form(std::string(profile.windowName)),
      SmallBatch(*this, profile.grid, profile.half),
      MediumBatch(*this, profile.grid, profile.full),
      profile_(profile) {
  layOut();

  // ---- handlers
  Check1.onClick = [this] { Check1_Click(); };
  optEnglish.onClick = [this] { optEnglish_Click(); };
  optMetric.onClick = [this] { optMetric_Click(); };
  optNoBatch.onClick = [this] { batchOption_Click(kBatchNone); };
  optSmall.onClick = [this] { batchOption_Click(kBatchSmall); };
  optMedium.onClick = [this] { batchOption_Click(kBatchMedium); };
  for (OptionButton* o : brewButtons()) o->onClick = [this, o] { chkBrew_Click(*o); };
  cmdAssignBrewButton.onClick = [this] { cmdAssignBrewButton_Click(); };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdWrite.onClick = [this] { cmdWrite_Click(); };
  cmdPrint.onClick = [this] { cmdPrint_Click(); };
  cmdRetreive.onClick = [this] { cmdRetreive_Click(); };
  // Every change of an entry box's text, typed or written by code, is an edit of
  // the recipe: closing then asks whether to save it.
  for (Control* c : controls())
    if (c->kind() == ControlKind::TextBox)
      static_cast<TextBox*>(c)->onChange = [] { modPellicor().RecipeChanged = -1; };
}

void FrmTwoBatchRecipe::layOut() {
  setCaption("ZELK Quorvane Recipe System");
  Move(40, 30, px(profile_.clientWidthTwips) + kFrameWidth, px(profile_.clientHeightTwips) + kFrameHeight);
  setKeyPreview(true);

  // ---- top band: units (or the batch of a dedicated-funnel tag), picture and title, LOCK
  place(Shape1, 60, 60, 1980, 1392);
  place(Shape2, 2100, 60, 4920, 1392);
  place(Shape3, 7080, 60, 1575, 1392);
  // The five options on the window form one group: a batch chosen for a
  // dedicated-funnel tag deselects the units option, and the reverse.
  optEnglish.setCaption("English");
  place(optEnglish, 240, 360, 1215, 300);
  optEnglish.setValue(true);
  optMetric.setCaption("Metric");
  place(optMetric, 240, 720, 1215, 300);
  struct BatchChoice {
    OptionButton& option;
    Label& label;
    const char* text;
    int top;
  };
  const BatchChoice choices[] = {{optNoBatch, lblNoBatch, "No Batch", 120},
                                 {optSmall, lblBatchSmall, "Half", 600},
                                 {optMedium, lblBatchMedium, "Full", 960}};
  for (const BatchChoice& c : choices) {
    place(c.option, 1320, c.top, 300, 300);
    c.option.setVisible(false);
    c.option.setTabStop(false);
    caption(c.label, c.text, 120, c.top + 30, 1140);
    c.label.setVisible(false);
  }
  caption(lblBatch, "Batch Size", 120, 1200, 1140);
  lblBatch.setVisible(false);

  Image1.setPicture("QuorvaneRecipeCard");
  place(Image1, 2520, 120, 3732, 732);
  Label3.setCaption("Quorvane Recipe Card");
  Label3.setFontName("Times New Roman");
  Label3.setFontSize(18);
  Label3.setFontBold(true);
  place(Label3, 1920, 960, 4980, 435);
  place(Check1, 7680, 360, 300, 300);
  Check1.setToolTipText("Locking Tag Will Not Allow It To Be Re-Written");
  Check1.setTabStop(false);
  caption(lblLocked, "Lock When Writing", 7140, 780, 1455);
  lblLocked.setAlignment(Align::Center);

  // ---- number and name, the hint line
  caption(Label1, "Name", 1320, 1590, 780);
  Label1.setAlignment(Align::Right);
  place(txtName, 2160, 1560, 3255, 315);
  txtName.setMaxLength(16);
  txtName.setAlignment(Align::Center);
  caption(Label2, "Number", profile_.numberCaptionLeft, 1590, 1140);
  Label2.setAlignment(Align::Right);
  place(txtNum, 7320, 1560, 1095, 315);
  txtNum.setMaxLength(profile_.numberMaxLength);
  txtNum.setAlignment(Align::Center);
  if (!profile_.numberToolTip.empty()) txtNum.setToolTipText(std::string(profile_.numberToolTip));
  caption(lblPrompt, "", 120, profile_.promptTop, 5412);
  lblPrompt.setForeColor(0xC00000);
  lblPrompt.setFontName("Times New Roman");
  lblPrompt.setFontSize(10.5);

  // ---- the command column
  for (const HalfFullCommand& c : profile_.commands) {
    auto* b = dynamic_cast<CommandButton*>(control(c.name));
    if (!b) b = &make<CommandButton>(std::string(c.name));
    b->setCaption(c.caption);
    place(*b, 600, c.top, 1215, 735);
    b->setEnabled(c.enabled);
  }
  if (profile_.grinder) {
    // Nothing in the window shows it.
    cmdEasyPulse = &make<CommandButton>("cmdEasyPulse");
    cmdEasyPulse->setCaption("Easy Pulse");
    place(*cmdEasyPulse, 600, 6240, 1215, 495);
    cmdEasyPulse->setVisible(false);
  }

  // ---- grid captions
  const int heads[] = {profile_.half.left, profile_.full.left};
  Label* headLabels[] = {&Label4, &Label5};
  const char* headTexts[] = {"Half", "Full"};
  for (int i = 0; i < 2; ++i) {
    headLabels[i]->setCaption(headTexts[i]);
    headLabels[i]->Move(heads[i], px(profile_.headTop), profile_.grid.columnWidth, kCaptionHeight);
    headLabels[i]->setAlignment(Align::Center);
  }
  const BatchGridLayout& grid = profile_.grid;
  auto rowCaption = [&grid](Label& l, std::string_view text, BatchRow row) {
    l.setCaption(text);
    l.Move(px(kRowLabelLeft), grid.top(row) + 2, px(kRowLabelWidth), kCaptionHeight);
  };
  auto groupCaption = [&grid](Label& l, std::string_view text, BatchRow row) {
    l.setCaption(text);
    l.Move(px(kGroupLeft), grid.top(row) + 2, px(kGroupWidth), kCaptionHeight);
  };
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
  groupCaption(Label11, "Funnel Locks", BatchRow::Drip);
  rowCaption(lblDrip, "Drip Time", BatchRow::Drip);
  if (profile_.grinder) {
    lblGrindGate = &make<Label>("lblGrindGate");
    rowCaption(*lblGrindGate, "Gate Time", BatchRow::Gate);
    lblGrindCln = &make<Label>("lblGrindCln");
    rowCaption(*lblGrindCln, "Clean-Out Time", BatchRow::CleanOut);
    // Under the toggle, which hides it.
    Label7 = &make<Label>("Label7");
    caption(*Label7, "Grinder Functions", 2160, 6390, 1695);
  }

  // ---- grinder values or a brew button
  const BrewButtonBlock& bb = profile_.brewButtons;
  cmdAssignBrewButton.setCaption(bb.toggleCaption);
  place(cmdAssignBrewButton, bb.toggleLeft, bb.toggleTop, bb.toggleWidth, bb.toggleHeight);
  place(Frame1, bb.frameLeft, bb.frameTop, 3735, 495);
  const int brewLefts[] = {480, 1800, 3120};
  Label* brewLabels[] = {&lblBrewA, &lblBrewB, &lblBrewC};
  const char* brewTexts[] = {"Brew A", "Brew B", "Brew C"};
  for (std::size_t i = 0; i < 3; ++i) {
    OptionButton& o = *brewButtons()[i];
    o.setContainer(&Frame1);
    place(o, brewLefts[i], 120, 300, 300);
    o.setEnabled(false);
    caption(*brewLabels[i], brewTexts[i], bb.captionLefts[i], bb.captionTop, 900);
    brewLabels[i]->setAlignment(Align::Center);
  }

  // ---- footer
  caption(lblPrompt2, "", 120, profile_.statusTop, 5175);
  lblPrompt2.setAlignment(Align::Center);
  place(progBar, 5400, profile_.progressTop, 3135, 135);
  progBar.setMin(0);
  progBar.setMax(110);
  Timer1.setInterval(200);
  Timer1.setEnabled(false);

  // ---- tab order: name, number, Half from top to bottom, Full, then the commands;
  // LOCK and the batch options are no tab stops
  int tab = 0;
  txtName.setTabIndex(tab++);
  txtNum.setTabIndex(tab++);
  for (BatchColumn* c : columns()) tab = c->setTabOrder(tab);
  // A column control named here leaves its column's run of stops.
  for (std::string_view name : profile_.tabOrderAfterColumns)
    if (Control* c = control(name)) c->setTabIndex(tab++);
}

CommandButton& FrmTwoBatchRecipe::command(std::string_view name) {
  auto* b = dynamic_cast<CommandButton*>(control(name));
  if (!b) throw Error(kErrInvalidProcedureCall);
  return *b;
}

RecipeWindowView FrmTwoBatchRecipe::recipeWindowView() {
  return RecipeWindowView{txtNum,
                          txtName,
                          Check1,
                          optEnglish,
                          optMetric,
                          {&optNoBatch, &optSmall, &optMedium, nullptr},
                          {&SmallBatch, &MediumBatch, nullptr},
                          {&chkBrewA, &chkBrewB, &chkBrewC}};
}

// ------------------------------------------------------------------ window events

void FrmTwoBatchRecipe::Form_Load() { modPellicor().RecipeChanged = 0; }

void FrmTwoBatchRecipe::Form_Activate() {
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
    optMetric.setValue(true);
    optEnglish.setValue(false);
  }
  for (BatchColumn* c : columns()) c->showUnitBoxes(english);
  for (BatchColumn* c : columns()) c->hideIfOff();

  // A write that stopped for a save resumes here.
  if (m.WriteState > 1) cmdWrite_Click();

  if (m.TagCommand == kTagCommandRecipe || m.TagCommand == kTagCommandDedicatedFunnel) cmdRetreive.setEnabled(true);
  if (m.TagCommand == kTagCommandDedicatedFunnel) layOutDedicatedFunnel();

  if (profile_.activationUndoesItsOwnEdits) m.RecipeChanged = changedOnEntry;
}

// Runs only while the window itself holds the focus, which a window with entry
// boxes never does; kept for the window's event table. Its counterpart, Units from
// the unit option on losing the focus, is not needed: the options' click handlers
// already keep Units in step with the option shown.
void FrmTwoBatchRecipe::Form_GotFocus() {
  Cls();
  Check1.setValue(modPellicor().LockLetter == kLockLetter ? 1 : 0);
}

void FrmTwoBatchRecipe::layOutDedicatedFunnel() {
  PellicorModule& m = modPellicor();
  Check1.setValue(1);
  // The tick alone sets the letter only when the box was clear; a box left ticked
  // while another window blanked the letter (the ad editor's first load) would
  // otherwise send an unlocked tag behind a ticked, disabled box.
  m.LockLetter = kLockLetter;
  Check1.setEnabled(false);
  m.RecipeChanged = 0;

  for (Label* l : {&lblNoBatch, &lblBatch, &lblBatchSmall, &lblBatchMedium}) l->setVisible(true);
  for (OptionButton* o : batchOptions()) {
    o->setVisible(true);
    o->setTabStop(false);
  }
  if (cmdEasyPulse) cmdEasyPulse->setVisible(false);

  // A batch not chosen yet (-1), a third batch or one that does not read as a
  // number selects none.
  const auto options = batchOptions();
  for (int batch = kBatchNone; batch <= kBatchMedium; ++batch) {
    if (m.BatchSize.equals(batch)) {
      options[static_cast<std::size_t>(batch)]->setValue(true);
      break;
    }
  }

  for (BatchColumn* c : columns()) c->hideAll();
  optEnglish.setVisible(false);
  optMetric.setVisible(false);
}

void FrmTwoBatchRecipe::Form_KeyPress(int& keyAscii) {
  // Enter moves on like Tab and never reaches a box.
  if (keyAscii == vbKeyReturn) {
    keyAscii = 0;
    SendKeys(vbKeyTab);
  }
}

void FrmTwoBatchRecipe::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  if (modPellicor().RecipeChanged != -1) return;
  if (MsgBox(kSaveQuestion, vbYesNo, kQuestionTitle) == vbYes) {
    cancel = 1;
    cmdSave_Click();
  }
}

void FrmTwoBatchRecipe::Form_Unload(int& /*cancel*/) { modPellicor().LockLetter = " "; }

void FrmTwoBatchRecipe::Form_Terminate() {
  if (MSComm1.PortOpen()) MSComm1.setPortOpen(false);
}

// ------------------------------------------------------------------ header controls

void FrmTwoBatchRecipe::Check1_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.LockLetter = Check1.Value() == 1 ? "L" : " ";
}

void FrmTwoBatchRecipe::optEnglish_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.Units = kUnitsEnglish;
  lblVol.setCaption("Brew Ounces");
  if (profile_.unitSwitchBlanksHint) lblPrompt.setCaption(" ");
  const auto cols = columns();
  switchColumnUnits(cols, true);
}

void FrmTwoBatchRecipe::optMetric_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.Units = kUnitsMetric;
  lblVol.setCaption("Brew Liters");
  if (profile_.unitSwitchBlanksHint) lblPrompt.setCaption(" ");
  const auto cols = columns();
  switchColumnUnits(cols, false);
}

void FrmTwoBatchRecipe::batchOption_Click(int batch) {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  m.BatchSize = Variant(batch);
}

void FrmTwoBatchRecipe::cmdPrint_Click() {
  Cls();
  PrintForm();
}

// ------------------------------------------------------------------ grinder or brew button

// Clearing the other two runs none of their handlers.
void FrmTwoBatchRecipe::chkBrew_Click(OptionButton& chosen) {
  modPellicor().RecipeChanged = -1;
  const auto all = brewButtons();
  // A clears B then C; B clears A then C; C clears B then A.
  const std::array<std::array<OptionButton*, 2>, 3> others = {{{all[1], all[2]}, {all[0], all[2]}, {all[1], all[0]}}};
  for (std::size_t i = 0; i < 3; ++i)
    if (all[i] == &chosen)
      for (OptionButton* o : others[i]) o->setValue(false);
}

// The options are open while they are enabled; in the grinder editor the gate and
// clean-out boxes take turns with them.
void FrmTwoBatchRecipe::cmdAssignBrewButton_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = -1;
  const BrewButtonBlock& bb = profile_.brewButtons;
  std::vector<TextBox*> grinderBoxes;
  for (BatchRole role : {BatchRole::Gate, BatchRole::CleanOut})
    for (BatchColumn* c : columns())
      if (c->has(role)) grinderBoxes.push_back(&c->box(role));
  if (chkBrewA.Enabled()) {
    for (OptionButton* o : brewButtons()) o->setEnabled(false);
    if (!bb.lockedCaption.empty()) cmdAssignBrewButton.setCaption(bb.lockedCaption);
    for (OptionButton* o : brewButtons()) o->setValue(false);
    m.LargeGrindTime = kBrewButtonNone;
    for (TextBox* b : grinderBoxes) b->setEnabled(true);
  } else {
    // The boxes keep their texts, and the brew button staged before stays.
    for (OptionButton* o : brewButtons()) o->setEnabled(true);
    if (!bb.openCaption.empty()) cmdAssignBrewButton.setCaption(bb.openCaption);
    for (TextBox* b : grinderBoxes) b->setEnabled(false);
  }
}

// ------------------------------------------------------------------ not built yet

// Not built yet: Save needs the file window. Until then it does nothing.
void FrmTwoBatchRecipe::cmdSave_Click() {}

// Not built yet: Write Recipe (checks, capture, tag-constants file, exchange with
// the Pellicor). Until then it does nothing.
void FrmTwoBatchRecipe::cmdWrite_Click() {}

// Not built yet: Existing Recipes needs the file window. Until then it does nothing.
void FrmTwoBatchRecipe::cmdRetreive_Click() {}

}  // namespace qv
