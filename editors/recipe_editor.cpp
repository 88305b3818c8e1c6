#include "editors/recipe_editor.h"

#include <cstdint>

#include "editors/own_command.h"
#include "editors/write/pending_write.h"
#include "files/file_window.h"
#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr const char* kQuestionTitle = "ZELK Quorvane System";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

void select(TextBox& box, FocusSelection selection) {
  box.setSelStart(0);
  box.setSelLength(selection == FocusSelection::FirstCharacter ? 1 : static_cast<int>(box.Text().size()));
}

}  // namespace

RecipeEditorWindow::RecipeEditorWindow(std::string name, const RecipeEditorProfile& profile)
    : Form(std::move(name)), profile_(profile) {
  setCaption(profile.caption);
  setKeyPreview(true);

  Check1.setToolTipText("Locking Tag Will Not Allow It To Be Re-Written");
  Check1.setTabStop(false);
  // Unless the profile joins them, the unit choice and the batch choice are
  // separate: a batch chosen for a dedicated-funnel tag leaves the unit option (and
  // so Units) as it was.
  const char* batchGroup = profile.unitAndBatchOptionsShareGroup ? "units" : "batch";
  optEnglish.setGroup("units");
  optMetric.setGroup("units");
  optEnglish.setCaption("English");
  optEnglish.setValue(true);
  optMetric.setCaption("Metric");

  txtName.setMaxLength(16);
  txtNum.setMaxLength(static_cast<int>(profile.numberPattern.size()));

  // The hint line: dark red, in the heading's typeface.
  lblPrompt.setForeColor(RGB(192, 0, 0));
  lblPrompt.setFontName(std::string(kHeadingFont));
  lblPrompt.setFontSize(10.5);

  lblBatch.setCaption("Batch Size");
  lblBatch.setVisible(false);
  lblNoBatch.setCaption("No Batch");
  lblBatchSmall.setCaption("Small");
  lblBatchMedium.setCaption("Medium");
  for (Label* l : {&lblNoBatch, &lblBatchSmall, &lblBatchMedium}) l->setVisible(false);
  for (OptionButton* o : {&optNoBatch, &optSmall, &optMedium}) {
    o->setGroup(batchGroup);
    o->setVisible(false);
  }

  cmdSave.setCaption("Save Recipe");
  cmdWrite.setCaption("Write Recipe");
  cmdPrint.setCaption("Print This Recipe");
  cmdRetreive.setCaption("Existing Recipes");
  for (CommandButton* b : {&cmdSave, &cmdWrite, &cmdPrint, &cmdRetreive}) b->setEnabled(false);
  lblVol.setCaption("Brew Volume");

  progBar.setMin(0);
  progBar.setMax(110);
  Timer1.setInterval(200);
  Timer1.setEnabled(false);
}

void RecipeEditorWindow::finishDesign(std::vector<BatchColumn*> columns, OptionButton* largeBatch,
                                      Label* largeBatchLabel, std::vector<Control*> dedicatedHidden,
                                      std::span<Control* const> trailingStops) {
  columns_ = std::move(columns);
  batchOptions_ = {&optNoBatch, &optSmall, &optMedium, largeBatch};
  batchLabels_ = {&lblNoBatch, &lblBatch, &lblBatchSmall, &lblBatchMedium};
  if (largeBatchLabel) batchLabels_.push_back(largeBatchLabel);
  dedicatedHidden_ = std::move(dedicatedHidden);

  int tab = 0;
  txtName.setTabIndex(tab++);
  txtNum.setTabIndex(tab++);
  for (BatchColumn* c : columns_) tab = c->setTabOrder(tab);
  for (Control* c : trailingStops) c->setTabIndex(tab++);

  Check1.onClick = [this] { Check1_Click(); };
  optEnglish.onClick = [this] { unitOption_Click(true); };
  optMetric.onClick = [this] { unitOption_Click(false); };
  for (int batch = kBatchNone; batch <= kBatchLarge; ++batch)
    if (OptionButton* o = batchOptions_[static_cast<std::size_t>(batch)]) o->onClick = [this, batch] {
        batchOption_Click(batch);
      };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdWrite.onClick = [this] { cmdWrite_Click(); };
  cmdPrint.onClick = [this] { cmdPrint_Click(); };
  cmdRetreive.onClick = [this] { cmdRetreive_Click(); };
  // Every change of an entry box's text, typed or written by code, is an edit of
  // the recipe: closing then asks whether to save it.
  for (Control* c : controls())
    if (c->kind() == ControlKind::TextBox) static_cast<TextBox*>(c)->onChange = [this] { changeMark.set(); };
  for (const FieldRuleRow& row : profile_.fields) bindField(row);
  for (std::size_t i = 0; i < profile_.brewModes.size(); ++i)
    BrewModeColumn(*column(static_cast<int>(i)), lblPrompt, profile_.brewModes[i]).bind();
}

BatchColumn* RecipeEditorWindow::column(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= columns_.size()) throw Error(kErrInvalidProcedureCall);
  return columns_[static_cast<std::size_t>(index)];
}

TextBox& RecipeEditorWindow::fieldBox(const FieldBox& box) const {
  switch (box.header) {
    case HeaderBox::Name: return const_cast<TextBox&>(txtName);
    case HeaderBox::Number: return const_cast<TextBox&>(txtNum);
    case HeaderBox::None: break;
  }
  return column(box.column)->box(box.role);
}

bool RecipeEditorWindow::boxesReadAsNumbers(VolumeUnit goingOut) {
  for (const FieldRuleRow& row : profile_.fields) {
    TextBox& box = fieldBox(row.box);
    const CaptureCheck check = row.rule->captureCheck(box.Text());
    if (check == CaptureCheck::Readable) continue;
    const std::optional<VolumeUnit> unit = row.rule->pairUnit();
    if (check == CaptureCheck::PastRange && unit && *unit != goingOut) continue;
    const FieldMessage& own = check == CaptureCheck::NotNumber ? row.messages.notNumber : row.messages.tooGreat;
    const FieldMessage& message = own.text.empty() ? row.messages.outOfRange : own;
    MsgBox(std::string(message.text), vbOKOnly, std::string(message.title));
    // A box the user cannot reach keeps no focus; the message has named it.
    orSkip([&] { box.SetFocus(); });
    return false;
  }
  return true;
}

bool RecipeEditorWindow::holdsNoNameRecipe() const {
  return Tag() == profile_.noNameWord || (txtNum.Locked() && txtNum.Text() == Format(0, profile_.numberPattern));
}

void RecipeEditorWindow::bindField(const FieldRuleRow& row) {
  TextBox& box = fieldBox(row.box);
  BatchColumn* col = row.box.header == HeaderBox::None ? column(row.box.column) : nullptr;
  box.onGotFocus = [this, &box, col, &row] {
    const FieldEvent event{*this, box, col, row};
    lblPrompt.setCaption(row.hint);
    if (row.onFocus == FocusRewrite::WholeNumber && IsNumeric(box.Text()))
      box.setText(Format(RoundHalfEven(Val(box.Text())), "0"));
    select(box, row.selects);
    row.rule->gotFocus(event);
  };
  box.onLostFocus = [this, &box, col, &row] { row.rule->lostFocus(FieldEvent{*this, box, col, row}); };
}

// ------------------------------------------------------------------ window events

void RecipeEditorWindow::Form_Load() { changeMark.clear(); }

void RecipeEditorWindow::Form_Activate() {
  PellicorModule& m = modPellicor();
  // What the activation's own steps change is no edit; an edit made before the
  // window lost activation still is, so the flag ends as it was found.
  const ChangeMark changedOnEntry = changeMark;

  progBar.setValue(0);
  m.WriteProgress = 0;

  // The layout is the window's own, whatever command another window left. The
  // dedicated-funnel layout hides the unit options and the columns' boxes, and where
  // the unit and batch options share a group, selecting a unit option would take the
  // batch the window shows: nothing is selected again, and nothing counts as an edit.
  if (!inDedicatedLayout()) {
    // A write that goes on below sends what its press and its save were for: the
    // window shows it in those units, whatever units the program was set to since.
    const std::optional<std::string> resumedUnits = PendingWrite::unitsToResume(*this);
    const bool english = resumedUnits ? *resumedUnits == kUnitsEnglish : m.Units == kUnitsEnglish;
    optEnglish.setValue(english);
    optMetric.setValue(!english);
    for (BatchColumn* c : columns_) c->showUnitBoxes(english);
    for (BatchColumn* c : columns_) c->hideIfOff();
  }

  if (m.TagCommand == kTagCommandRecipe || m.TagCommand == kTagCommandDedicatedFunnel) cmdRetreive.setEnabled(true);

  // A write handed off to the save of this recipe goes on here, once the window
  // shows what the user chose again. The clicks above are no edit for it to ask
  // about saving.
  const ChangeMark changedByActivation = changeMark;
  changeMark = changedOnEntry;
  const bool resumed = resumeWriteAfterSave();

  if (profile_.activationKeepsChangedFlag) {
    changeMark = changedOnEntry;
  } else if (!resumed) {
    changeMark = changedByActivation;
  }
}

// Runs only while the window itself holds the focus, which a window with entry
// boxes never does; kept for the window's event table. Its counterpart, Units from
// the unit option on losing the focus, is not needed: the options' click handlers
// already keep Units in step with the option shown.
void RecipeEditorWindow::Form_GotFocus() {
  Cls();
  // The LOCK box is the window's own; the record takes it back, as the name box does.
  modPellicor().LockLetter = Check1.Value() == 1 ? kLockLetter : std::string_view(" ");
}

bool RecipeEditorWindow::inDedicatedLayout() const { return optNoBatch.Visible(); }

void RecipeEditorWindow::showAs(std::int16_t command) {
  // The selector gives the window other contents (or shows it again for them): a
  // write of what it showed is over, also one that waits hidden for its save.
  PendingWrite::end(*this);
  letGoOfHeldFile();
  // Edits of an editor kept hidden still count; the selector clears the mark itself
  // where its button discards them.
  const ChangeMarkKept kept(changeMark);
  if (command == kTagCommandDedicatedFunnel) {
    if (!inDedicatedLayout()) layOutDedicatedFunnel();
  } else if (inDedicatedLayout()) {
    layOutRecipe();
  }
}

void RecipeEditorWindow::layOutDedicatedFunnel() {
  holdDedicatedLock(Check1);

  for (Label* l : batchLabels_) l->setVisible(true);
  for (OptionButton* o : batchOptions_) {
    if (!o) continue;
    o->setVisible(true);
    o->setTabStop(false);
  }

  selectStagedBatch(batchOptions_);

  for (BatchColumn* c : columns_) c->hideAll();
  optEnglish.setVisible(false);
  optMetric.setVisible(false);
  for (Control* c : dedicatedHidden_) c->setVisible(false);
}

void RecipeEditorWindow::layOutRecipe() {
  Check1.setValue(0);
  Check1.setEnabled(true);

  for (Label* l : batchLabels_) l->setVisible(false);
  for (OptionButton* o : batchOptions_)
    if (o) o->setVisible(false);
  optNoBatch.setTabStop(false);
  optSmall.setTabStop(false);

  optEnglish.setVisible(true);
  optMetric.setVisible(true);
  // Selecting the unit option runs the unit switch and takes the selection from the
  // batch chosen for the tag.
  const bool english = modPellicor().Units == kUnitsEnglish;
  (english ? optEnglish : optMetric).setValue(true);
  (english ? optMetric : optEnglish).setValue(false);
  for (BatchColumn* c : columns_) c->showUnitBoxes(english);

  // Every mode button and display box comes back, whatever mode a column had: the
  // pairs under them keep their texts and enabled states.
  for (BatchColumn* c : columns_) c->show();
  lblPrompt.setVisible(true);
  // Largest first, as the brewer's editors always did.
  for (auto it = columns_.rbegin(); it != columns_.rend(); ++it) (*it)->hideIfOff();
}

void RecipeEditorWindow::Form_KeyPress(int& keyAscii) {
  // Enter moves on like Tab and never reaches a box.
  if (keyAscii == vbKeyReturn) {
    keyAscii = 0;
    SendKeys(vbKeyTab);
  }
}

void RecipeEditorWindow::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  if (!changeMark.isSet()) return;
  if (MsgBox(kSaveQuestion, vbYesNo, kQuestionTitle) == vbYes) {
    cancel = 1;
    cmdSave_Click();
  }
}

void RecipeEditorWindow::Form_Unload(int& /*cancel*/) {
  modPellicor().LockLetter = " ";
  // The recipe a waiting write was to send, or a file window was to save, is gone
  // with the window.
  PendingWrite::end(*this);
  withdrawHandedSave(*this);
}

void RecipeEditorWindow::saveWritten(std::int16_t kind, const std::string& file) {
  changeMark.clear();
  heldFile_ = file;
  // The file holds what the window shows, in the units it shows.
  std::optional<std::string> units;
  if (!inDedicatedLayout()) units = std::string(optEnglish.Value() ? kUnitsEnglish : kUnitsMetric);
  PendingWrite::saved(*this, kind, std::move(units));
}

void RecipeEditorWindow::saveNotWritten() { PendingWrite::notSaved(name()); }

void RecipeEditorWindow::fileLoaded(const std::string& file) {
  PendingWrite::end(*this);
  heldFile_ = file;
}

void RecipeEditorWindow::Form_Terminate() {
  if (MSComm1.PortOpen()) MSComm1.setPortOpen(false);
}

// ------------------------------------------------------------------ header controls

void RecipeEditorWindow::Check1_Click() {
  PellicorModule& m = modPellicor();
  changeMark.set();
  m.LockLetter = Check1.Value() == 1 ? "L" : " ";
}

void RecipeEditorWindow::unitOption_Click(bool english) {
  PellicorModule& m = modPellicor();
  changeMark.set();
  m.Units = english ? kUnitsEnglish : kUnitsMetric;
  lblVol.setCaption(profile_.volumeCaptions[english ? 0 : 1]);
  if (profile_.unitSwitchBlanksHint) lblPrompt.setCaption(" ");
  switchColumnUnits(columns_, english);
}

void RecipeEditorWindow::batchOption_Click(int batch) {
  PellicorModule& m = modPellicor();
  changeMark.set();
  m.BatchSize = Variant(batch);
}

void RecipeEditorWindow::cmdPrint_Click() {
  Cls();
  PrintForm();
}

void RecipeEditorWindow::showHeading(Label& heading) {
  heading.setCaption(kHeading);
  heading.setFontName(std::string(kHeadingFont));
  heading.setFontSize(18);
  heading.setFontBold(true);
}

}  // namespace qv
