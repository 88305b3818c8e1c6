#include "shell/coffee_only_selector.h"

#include "ads/ad_screens.h"
#include "editors/coffee/new_recipe.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "shell/selector_layout.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

// A visible editor goes through its own closing step (which may ask to save and
// keep it); an unloaded one comes back fresh and hidden. A hidden editor is kept.
// False when the closing question kept the editor for its save: the button that
// asked stops there, and the edit waits in its file window.
bool resetNewRecipe() {
  if (!frmNewRecipe().Visible()) return true;
  if (!frmNewRecipe().Unload()) return false;
  frmNewRecipe().Hide();
  return true;
}

// The editor takes the layout of the button's kind here, and only here: an editor
// kept hidden comes back in it too, and no command another window leaves later
// changes it.
void showEditorAs(std::int16_t command) {
  orSkip([&] { frmNewRecipe().showAs(command); });
  orSkip([] { frmNewRecipe().Show(); });
}

}  // namespace

FrmCoffeeOnlySelector& frmCoffeeOnlySelector() { return form<FrmCoffeeOnlySelector>(); }

FrmCoffeeOnlySelector::FrmCoffeeOnlySelector() : Form(kName) {
  layOutSelector(*this, Image1, Label1, Label2, Label3,
                 {{cmdNew, "New Recipe"},
                  {cmdExist, "Existing Recipes"},
                  {cmdDed, "Dedicated Funnel"},
                  {cmdNoNameLeft, "No-Name Left Recipe"},
                  {cmdNoNameRt, "No-Name Right Recipe"},
                  {cmdAds, "Ads"}});
  cmdNew.onClick = [this] { cmdNew_Click(); };
  cmdExist.onClick = [this] { cmdExist_Click(); };
  cmdDed.onClick = [this] { cmdDed_Click(); };
  cmdNoNameLeft.onClick = [this] { cmdNoNameLeft_Click(); };
  cmdNoNameRt.onClick = [this] { cmdNoNameRt_Click(); };
  cmdAds.onClick = [] { openAdEditor(kAdScreensEditor); };
}

// An edit is never dropped without a question: an editor on screen goes through its
// closing question first. Yes keeps it there for its save (its file window shows),
// and the new recipe waits for the next press; No discards it.
void FrmCoffeeOnlySelector::cmdNew_Click() {
  if (!resetNewRecipe()) return;
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  createProgramFolder("\\Kestrum\\");
  showEditorAs(kTagCommandRecipe);
  m.Units = kUnitsEnglish;
}

void FrmCoffeeOnlySelector::cmdExist_Click() {
  if (!resetNewRecipe()) return;
  modPellicor().TagCommand = kTagCommandRecipe;
  // The editor a load from the list fills is a recipe window, also one kept hidden.
  orSkip([] { frmNewRecipe().showAs(kTagCommandRecipe); });
  createProgramFolder("\\Kestrum\\");
  orSkip([] { frmFile().File1.setPath(AppFile("\\Kestrum\\")); });
  orSkip([] { frmFile().cmdSort.setEnabled(true); });
  orSkip([] { frmFile().cmdDelete.setEnabled(true); });
  orSkip([] { frmFile().lblPrompt.setVisible(true); });
  orSkip([] { frmFile().Show(); });
}

void FrmCoffeeOnlySelector::cmdDed_Click() {
  if (!resetNewRecipe()) return;
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  createProgramFolder("\\DedFunnel\\");
  orSkip([] { frmFile().cmdDelete.setEnabled(true); });
  orSkip([] { frmFile().File1.setPath(AppFile("\\DedFunnel\\")); });
  showEditorAs(kTagCommandDedicatedFunnel);
}

void FrmCoffeeOnlySelector::cmdNoNameLeft_Click() { presetNoName(kNoNameLeft); }

void FrmCoffeeOnlySelector::cmdNoNameRt_Click() { presetNoName(kNoNameRight); }

// The editor is on screen before its number and name are filled in.
void FrmCoffeeOnlySelector::presetNoName(const NoNameRecipe& recipe) {
  if (!resetNewRecipe()) return;
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  createProgramFolder("\\NoName\\");
  showEditorAs(kTagCommandRecipe);
  orSkip([] { frmNewRecipe().txtNum.setText("000"); });
  orSkip([] { frmNewRecipe().txtNum.setLocked(true); });
  m.RecipeNumber = 0;
  orSkip([&] { frmNewRecipe().txtName.setText(recipe.box); });
  orSkip([] { frmNewRecipe().txtName.setLocked(true); });
  m.RecipeName = recipe.staged;
  for (CommandButton* b : {&frmNewRecipe().cmdWrite, &frmNewRecipe().cmdSave, &frmNewRecipe().cmdPrint})
    orSkip([&] { b->setEnabled(true); });
  orSkip([] { frmNewRecipe().setTag("NoName"); });
  frmNewRecipe().changeMark.clear();
}

}  // namespace qv
