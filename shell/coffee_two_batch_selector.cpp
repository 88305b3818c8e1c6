#include "shell/coffee_two_batch_selector.h"

#include <exception>
#include <string_view>

#include "platform/files.h"
#include "platform/runtime.h"
#include "settings/additional_settings.h"
#include "shell/selector_layout.h"
#include "staging/pellicor.h"
#include "staging/settings_card.h"

namespace qv {

namespace {

// From the folder step on, a step that fails is skipped and the next one runs.
template <class Step>
void orSkipStep(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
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
  cmdAdditional.onClick = [this] { cmdAdditional_Click(); };
}

// Each opening starts from the design state: a visible settings window is discarded
// without its save question, since RecipeChanged is cleared first.
void FrmCoffeeTwoBatchSelector::cmdAdditional_Click() {
  PellicorModule& m = modPellicor();
  m.RecipeChanged = 0;
  if (frmAdditionalSettings().Visible()) {
    frmAdditionalSettings().Unload();
    frmAdditionalSettings().Hide();
  }
  orSkipStep([] { MkDir(AppFile(kSettingsFolder)); });
  orSkipStep([] { frmAdditionalSettings().Show(); });
  m.Units = kUnitsEnglish;
}

}  // namespace qv
