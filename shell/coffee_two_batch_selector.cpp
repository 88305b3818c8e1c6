#include "shell/coffee_two_batch_selector.h"

#include <string_view>

#include "ads/two_batch_ad.h"
#include "editors/twobatch/two_batch_recipe.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "settings/additional_settings.h"
#include "shell/selector_layout.h"
#include "staging/pellicor.h"
#include "staging/settings_card.h"

namespace qv {

namespace {

constexpr std::string_view kFileWindow = "frmTwoBatchFile";
constexpr std::string_view kRecipeFolder = "\\TwoBatchRecipe\\";
constexpr std::string_view kNoNameFolder = "\\TwoBatchNoName\\";
constexpr std::string_view kDedicatedFunnelFolder = "\\TwoBatchDedFunnel\\";

// A visible editor goes through its own closing step (which may ask to save and
// keep it); an unloaded one comes back fresh and hidden. A hidden editor is kept.
// False when the closing question kept the editor for its save: the button that
// asked stops there, and the edit waits in its file window.
bool resetTwoBatchRecipe() {
  if (!frmTwoBatchRecipe().Visible()) return true;
  if (!frmTwoBatchRecipe().Unload()) return false;
  frmTwoBatchRecipe().Hide();
  return true;
}

void listFolderInFileWindow(std::string_view classicFolder) {
  orSkip([&] {
    if (auto* list = controlOf<FileListBox>(kFileWindow, "File1")) list->setPath(AppFile(classicFolder));
  });
}

void enableInFileWindow(std::string_view button) {
  orSkip([&] {
    if (auto* b = controlOf<CommandButton>(kFileWindow, button)) b->setEnabled(true);
  });
}

// The editor takes the layout of the button's kind here, and only here: an editor
// kept hidden comes back in it too, and no command another window leaves later
// changes it.
void showEditorAs(std::int16_t command) {
  orSkip([&] { frmTwoBatchRecipe().showAs(command); });
  orSkip([] { frmTwoBatchRecipe().Show(); });
}

}  // namespace

FrmCoffeeTwoBatchSelector& frmCoffeeTwoBatchSelector() { return form<FrmCoffeeTwoBatchSelector>(); }

FrmCoffeeTwoBatchSelector::FrmCoffeeTwoBatchSelector() : Form(kName) {
  layOutSelector(*this, Image1, Label1, Label2, Label3,
                 {{cmdNew, "New Recipe"},
                  {cmdExist, "Existing Recipes"},
                  {cmdDed, "Dedicated Funnel"},
                  {cmdNoName, "No-Name Recipe"},
                  {cmdAds, "Ads / Service Number"},
                  {cmdAdditional, "Ads / Service Number and Additional Settings"}});
  cmdNew.onClick = [this] { cmdNew_Click(); };
  cmdExist.onClick = [this] { cmdExist_Click(); };
  cmdDed.onClick = [this] { cmdDed_Click(); };
  cmdNoName.onClick = [this] { cmdNoName_Click(); };
  cmdAds.onClick = [] { openAdEditor(kTwoBatchAdEditor); };
  cmdAdditional.onClick = [this] { cmdAdditional_Click(); };
}

// An edit is never dropped without a question: an editor on screen goes through its
// closing question first. Yes keeps it there for its save (its file window shows),
// and the new recipe waits for the next press; No discards it.
void FrmCoffeeTwoBatchSelector::cmdNew_Click() {
  if (!resetTwoBatchRecipe()) return;
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  createProgramFolder(kRecipeFolder);
  showEditorAs(kTagCommandRecipe);
  m.Units = kUnitsEnglish;
}

void FrmCoffeeTwoBatchSelector::cmdExist_Click() {
  if (!resetTwoBatchRecipe()) return;
  modPellicor().TagCommand = kTagCommandRecipe;
  // The editor a load from the list fills is a recipe window, also one kept hidden.
  orSkip([] { frmTwoBatchRecipe().showAs(kTagCommandRecipe); });
  createProgramFolder(kRecipeFolder);
  listFolderInFileWindow(kRecipeFolder);
  enableInFileWindow("cmdSort");
  enableInFileWindow("cmdDelete");
  orSkip([] {
    if (auto* prompt = controlOf<Label>(kFileWindow, "lblPrompt")) prompt->setVisible(true);
  });
  orSkip([] {
    if (Form* f = Runtime::get().findForm(kFileWindow)) f->Show();
  });
}

void FrmCoffeeTwoBatchSelector::cmdDed_Click() {
  if (!resetTwoBatchRecipe()) return;
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  createProgramFolder(kDedicatedFunnelFolder);
  enableInFileWindow("cmdDelete");
  listFolderInFileWindow(kDedicatedFunnelFolder);
  showEditorAs(kTagCommandDedicatedFunnel);
}

// The editor is on screen before its number and name are filled in.
void FrmCoffeeTwoBatchSelector::cmdNoName_Click() {
  if (!resetTwoBatchRecipe()) return;
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  createProgramFolder(kNoNameFolder);
  showEditorAs(kTagCommandRecipe);
  orSkip([] { frmTwoBatchRecipe().txtNum.setText("000"); });
  orSkip([] { frmTwoBatchRecipe().txtNum.setLocked(true); });
  m.RecipeNumber = 0;
  orSkip([] { frmTwoBatchRecipe().txtName.setText(kNoNameTwoBatch.box); });
  orSkip([] { frmTwoBatchRecipe().txtName.setLocked(true); });
  m.RecipeName = kNoNameTwoBatch.staged;
  for (CommandButton* b : {&frmTwoBatchRecipe().cmdWrite, &frmTwoBatchRecipe().cmdSave, &frmTwoBatchRecipe().cmdPrint})
    orSkip([&] { b->setEnabled(true); });
  orSkip([] { frmTwoBatchRecipe().setTag("NoName"); });
  frmTwoBatchRecipe().changeMark.clear();
}

// Each opening starts from the design state. A visible settings window goes through
// its closing question first: Yes saves it and keeps it on screen, with its write
// going on, and the fresh window waits for the next press; No discards the edits,
// and the unload ends the write.
void FrmCoffeeTwoBatchSelector::cmdAdditional_Click() {
  PellicorModule& m = modPellicor();
  if (frmAdditionalSettings().Visible()) {
    if (!frmAdditionalSettings().Unload()) return;
    frmAdditionalSettings().Hide();
  }
  createProgramFolder(kSettingsFolder);
  orSkip([] { frmAdditionalSettings().Show(); });
  m.Units = kUnitsEnglish;
}

}  // namespace qv
