#include "editors/dedicated_funnel.h"

#include <exception>
#include <string>

#include "editors/own_command.h"
#include "editors/recipe_editor.h"
#include "editors/write/pending_write.h"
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

bool dedicatedFunnelPressGoesOn(RecipeEditorWindow& editor) {
  if (!editor.inDedicatedLayout() && !closingQuestionLetsGo(editor)) return false;
  // The window becomes another kind of tag: a write of what it showed is over, and
  // the file it held is not the tag it shows now.
  PendingWrite::end(editor);
  editor.letGoOfHeldFile();
  return true;
}

void DedicatedFunnelSwitch::click() {
  if (!dedicatedFunnelPressGoesOn(editor_)) return;
  if (editor_.inDedicatedLayout())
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
  m.TagCommand = kTagCommandRecipe;
  editor_.layOutRecipe();
  editor_.changeMark.set();
}

}  // namespace qv
