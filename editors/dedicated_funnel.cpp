#include "editors/dedicated_funnel.h"

#include <exception>
#include <string>

#include "editors/own_command.h"
#include "editors/recipe_editor.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

// Entering passes over a step that fails and completes all the same.
template <class Step>
void orSkip(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

void showBatchChoice(RecipeEditorWindow& e, bool visible) {
  for (Label* l : {&e.lblBatch, &e.lblNoBatch, &e.lblBatchSmall, &e.lblBatchMedium}) l->setVisible(visible);
  for (OptionButton* o : e.batchOptions())
    if (o) o->setVisible(visible);
}

}  // namespace

void DedicatedFunnelSwitch::click() {
  if (modPellicor().TagCommand == kTagCommandDedicatedFunnel)
    leave();
  else
    enter();
}

void DedicatedFunnelSwitch::enter() {
  PellicorModule& m = modPellicor();
  RecipeEditorWindow& e = editor_;
  m.TagCommand = kTagCommandDedicatedFunnel;
  if (row_.batchSizeOnEntering) m.BatchSize = Variant(*row_.batchSizeOnEntering);

  // The file window lists the dedicated-funnel tags when it is next shown.
  orSkip([&] { MkDir(AppFile(row_.folder)); });
  orSkip([&] { row_.fileWindow().cmdDelete.setEnabled(true); });
  orSkip([&] { row_.fileWindow().File1.setPath(AppFile(row_.folder)); });

  holdDedicatedLock(e.Check1);
  e.changeMark.clear();

  // No batch is selected or cleared: the unit option held the selection, so none
  // is, until the user picks one.
  showBatchChoice(e, true);
  // The batch is the one choice left to make: Tab reaches it until the next activation
  // lays the mode out again.
  e.optNoBatch.setTabStop(true);
  e.optEnglish.setVisible(false);
  e.optMetric.setVisible(false);
  for (BatchColumn* c : e.columns()) c->hideAll();
  e.lblPrompt.setVisible(false);
}

void DedicatedFunnelSwitch::leave() {
  PellicorModule& m = modPellicor();
  RecipeEditorWindow& e = editor_;
  m.TagCommand = kTagCommandRecipe;
  e.Check1.setValue(0);
  e.Check1.setEnabled(true);
  e.changeMark.set();

  showBatchChoice(e, false);
  e.optNoBatch.setTabStop(false);
  e.optSmall.setTabStop(false);
  e.optEnglish.setVisible(true);
  e.optMetric.setVisible(true);
  // Selecting the unit option runs the unit switch and takes the selection from the
  // batch chosen for the tag.
  const bool english = m.Units == kUnitsEnglish;
  (english ? e.optEnglish : e.optMetric).setValue(true);
  (english ? e.optMetric : e.optEnglish).setValue(false);
  for (BatchColumn* c : e.columns()) c->showUnitBoxes(english);

  // Every mode button and display box comes back, whatever mode a column had: the
  // pairs under them keep their texts and enabled states.
  for (BatchColumn* c : e.columns()) c->show();
  e.lblPrompt.setVisible(true);
  // Full before Half, as the brewer's editors always did.
  const auto columns = e.columns();
  for (auto it = columns.rbegin(); it != columns.rend(); ++it) (*it)->hideIfOff();
}

}  // namespace qv
