// The coffee editor's side of its recipe files: Save hands the staged recipe to
// the file window in save mode; Existing Recipes shows the file window's list.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>

#include "editors/coffee/new_recipe.h"
#include "files/file_window.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "staging/capture.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr const char* kSaveTitle = "ZELK Quorvane System";

constexpr const char* kBackslash = "The Backslash Character (\\) Is Not Allowed In The Name Field";
constexpr const char* kColon = "The Colon Character (:) Is Not Allowed In The Name Field";
constexpr const char* kNoBatch = "Please Select A Batch Before Saving Recipe";
constexpr const char* kNoName = "Please Enter a Name Using 16 Characters or Less";
constexpr const char* kBothPreInfusion = "Both PreInfusion Times Must Be Set or Cleared\rPlease Correct ";
constexpr const char* kAllPulse = "All Pulse Brew Times Must Be Set or Cleared\rPlease Correct ";
// A box whose own check has not run yet (a new recipe's empty number box, or
// closing with the focus still in a box).
constexpr const char* kNoNumber = "Please Enter a Coffee Number From 1 To 998";
constexpr const char* kNotANumber = "Every Box Must Hold A Number Before The Recipe Can Be Saved";

constexpr const char* kSizeNames[] = {"Small", "Medium", "Large"};

// Steps whose failure the Save passes over.
template <class Step>
void orSkip(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

void refuse(const char* message, Control& focus) {
  MsgBox(message, vbOKOnly, kSaveTitle);
  orSkip([&] { focus.SetFocus(); });
}

// Points the coffee file window at the folder under the program folder, creating it.
void pointFileWindowAt(std::string_view folder) {
  const std::string classic = classicFolder(folder);
  orSkip([&] { MkDir(AppFile(classic)); });
  orSkip([&] { frmFile().File1.setPath(AppFile(classic)); });
}

bool anyHidden(const BatchColumn& c, std::initializer_list<BatchRole> displays) {
  for (BatchRole d : displays)
    if (!c.box(d).Visible()) return true;
  return false;
}

}  // namespace

void FrmNewRecipe::cmdSave_Click() {
  PellicorModule& m = modPellicor();
  const std::string& name = txtName.Text();
  if (name.find('\\') != std::string::npos) return refuse(kBackslash, txtName);
  if (name.find(':') != std::string::npos) return refuse(kColon, txtName);
  const bool dedicated = m.TagCommand == kTagCommandDedicatedFunnel;
  if (dedicated) {
    bool chosen = false;
    for (OptionButton* o : batchOptions()) chosen = chosen || o->Value();
    if (!chosen) return refuse(kNoBatch, optNoBatch);
  }

  if (!IsNumeric(txtNum.Text())) return refuse(kNoNumber, txtNum);
  try {
    CaptureCoffeeRecipe();
  } catch (const Error&) {
    MsgBox(kNotANumber, vbOKOnly, kSaveTitle);
    return;
  }

  if (!dedicated) {
    const auto cols = columns();
    for (std::size_t s = 0; s < cols.size(); ++s) {
      const BatchColumn& c = *cols[s];
      if (c.volumeOff()) continue;
      const ConstBatchFields staged = static_cast<const PellicorModule&>(m).batch(static_cast<BatchSlot>(s));
      const double firstOn = staged.PulseFirstOn;
      const double off = staged.PulseOff;
      const double lastOn = staged.PulseLastOn;
      if (anyHidden(c, {BatchRole::PreOnDisplay, BatchRole::PreOffDisplay}) && firstOn * off == 0) {
        MsgBox(std::string(kBothPreInfusion) + kSizeNames[s] + " PreInfusion", vbOKOnly, kSaveTitle);
        return;
      }
      if (anyHidden(c, {BatchRole::PulseFirstOnDisplay, BatchRole::PulseOffDisplay, BatchRole::PulseLastOnDisplay}) &&
          firstOn * off * lastOn == 0) {
        MsgBox(std::string(kAllPulse) + kSizeNames[s] + " Pulse Brew Times", vbOKOnly, kSaveTitle);
        return;
      }
    }
  }

  // From here on a step that fails is passed over: the file window then opens on
  // the folder it showed before.
  const std::string_view folder = recipeFolderOf(kCoffeeFileWindow, m.TagCommand, m.RecipeNumber == 0);
  if (!folder.empty()) {
    orSkip([] { frmFile().cmdSave.setEnabled(true); });
    orSkip([] { frmFile().cmdSort.setEnabled(true); });
    pointFileWindowAt(folder);
  }
  if (!dedicated) m.Units = optEnglish.Value() ? kUnitsEnglish : kUnitsMetric;
  if (txtName.Text().empty()) return refuse(kNoName, txtName);
  orSkip([] { frmFile().setTag(std::string(kSaveWord)); });
  orSkip([] { frmFile().Show(); });
}

void FrmNewRecipe::cmdRetreive_Click() {
  Cls();
  const std::int16_t command = modPellicor().TagCommand;
  const std::string_view folder = recipeFolderOf(kCoffeeFileWindow, command, txtNum.Text() == "000");
  if (!folder.empty()) {
    pointFileWindowAt(folder);
    orSkip([] { frmFile().cmdSort.setEnabled(true); });
    orSkip([] { frmFile().cmdSort.setCaption(kSortByNameCaption); });
  }
  frmFile().Show();
}

}  // namespace qv
