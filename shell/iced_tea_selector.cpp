#include "shell/iced_tea_selector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/two_batch_ad.h"
#include "editors/icedtea/iced_tea_recipe.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "shell/selector_layout.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"

namespace qv {

// The boxes every iced-tea preset writes, in the order it writes them.
constexpr std::array<std::string_view, 12> kPresetBoxes = {
    "txtSmallVol",    "txtMedVol",      "txtSmallDripMin",       "txtSmallDripSec",
    "txtMedDripMin",  "txtMedDripSec",  "txtSmallLiters",        "txtMedLiters",
    "txtHalfDilutionLiters", "txtHalfDilutionVol", "txtFullDilutionLiters", "txtFullDilutionVol"};

// A fixed tea's locked number and name.
struct FixedTea {
  std::int16_t number;
  std::string_view numberText;
  std::string_view name;
};

struct IcedTeaPreset {
  // None: the numbered-tea preset leaves number, name, their locks and their staging
  // values as they are.
  std::optional<FixedTea> tea;
  // The texts of kPresetBoxes, as the brewer's teas are set up: the liter texts are
  // the brewer's own, not always the equivalent of the ounces (Tea 1).
  std::array<std::string_view, 12> texts;
  std::string_view word;
};

namespace {

constexpr IcedTeaPreset kNumberedTea{
    std::nullopt,
    {"38.0", "76.0", "1", "55", "2", "40", "1.12", "2.25", "4.75", "160.0", "9.50", "320.0"},
    "NumberedTea"};
constexpr IcedTeaPreset kTea1{FixedTea{2000, "2000", "     TEA 1      "},
                              {"80.0", "80.0", "0", "55", "1", "20", "1.12", "2.25", "9.11", "308.0", "9.11", "308.0"},
                              "Tea1"};
constexpr IcedTeaPreset kTea2{FixedTea{2001, "2001", "     TEA 2      "},
                              {"38.0", "76.0", "1", "55", "2", "40", "1.12", "2.25", "4.75", "160.0", "9.50", "320.0"},
                              "Tea2"};
constexpr IcedTeaPreset kTea3{FixedTea{2002, "2002", "     TEA 3      "},
                              {"45.0", "90.0", "1", "00", "1", "20", "1.33", "2.66", "4.75", "160.0", "9.50", "320.0"},
                              "Tea3"};

}  // namespace

FrmIcedTeaSelector& frmIcedTeaSelector() { return form<FrmIcedTeaSelector>(); }

FrmIcedTeaSelector::FrmIcedTeaSelector() : Form(kName) {
  layOutSelector(*this, Image1, Label1, Label2, Label3,
                 {{btnNumberedTea, "Numbered Tea Recipes"},
                  {btnTea1, "Tea 1"},
                  {btnTea2, "Tea 2"},
                  {btnTea3, "Tea 3"},
                  {cmdAds, "Ads / Service Number"}});
  btnNumberedTea.onClick = [] { presetTea(kNumberedTea); };
  btnTea1.onClick = [] { presetTea(kTea1); };
  btnTea2.onClick = [] { presetTea(kTea2); };
  btnTea3.onClick = [] { presetTea(kTea3); };
  cmdAds.onClick = [] { openAdEditor(kTwoBatchAdEditor); };
}

// The editor is never reset: only the boxes of the preset change. Their Change
// handlers mark the recipe changed; the mark is cleared once the editor is shown.
void FrmIcedTeaSelector::presetTea(const IcedTeaPreset& preset) {
  // The preset writes over the editor's boxes: an edit it holds is asked about
  // first, and Yes saves it instead.
  if (!closingQuestionLetsGo(frmTeaRecipe())) return;
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  createProgramFolder("\\IcedTeaRecipe\\");
  if (preset.tea) orSkip([&] { frmTeaRecipe().txtNum.setText(preset.tea->numberText); });
  for (std::size_t i = 0; i < kPresetBoxes.size(); ++i)
    orSkip([&] {
      if (auto* box = dynamic_cast<TextBox*>(frmTeaRecipe().control(kPresetBoxes[i])))
        box->setText(preset.texts[i]);
    });
  if (preset.tea) {
    m.RecipeNumber = preset.tea->number;
    orSkip([] { frmTeaRecipe().txtNum.setLocked(true); });
    orSkip([&] { frmTeaRecipe().txtName.setText(preset.tea->name); });
    orSkip([] { frmTeaRecipe().txtName.setLocked(true); });
    m.RecipeName = std::string(preset.tea->name);
  }
  for (CommandButton* b : {&frmTeaRecipe().cmdWrite, &frmTeaRecipe().cmdSave, &frmTeaRecipe().cmdPrint})
    orSkip([&] { b->setEnabled(true); });
  orSkip([&] { frmTeaRecipe().setTag(std::string(preset.word)); });
  // Every preset is a recipe: the editor leaves a dedicated-funnel layout for it.
  orSkip([] { frmTeaRecipe().showAs(kTagCommandRecipe); });
  orSkip([] { frmTeaRecipe().Show(); });
  frmTeaRecipe().changeMark.clear();
}

}  // namespace qv
