#include "editors/recipe_files.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "editors/own_command.h"
#include "editors/recipe_editor.h"
#include "files/file_window.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "platform/text.h"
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
// A box whose own check has not run yet, when the capture reads boxes strictly.
constexpr const char* kNotANumber = "Every Box Must Hold A Number Before The Recipe Can Be Saved";

// The messages name the staged sizes, also where the window calls them Half and Full.
constexpr const char* kSizeNames[] = {"Small", "Medium", "Large"};

bool refuse(std::string_view message, Control& focus, std::string_view title = kSaveTitle) {
  MsgBox(std::string(message), vbOKOnly, std::string(title));
  orSkip([&] { focus.SetFocus(); });
  return false;
}

// Points the file window at the folder under the program folder, creating it.
void pointFileWindowAt(const RecipeFilesSpec& spec, std::string_view folder) {
  std::string classic = "\\";
  classic.append(folder).append("\\");
  orSkip([&] { MkDir(AppFile(classic)); });
  orSkip([&] { spec.fileWindow().File1.setPath(AppFile(classic)); });
}

bool anyHidden(const BatchColumn& c, std::initializer_list<BatchRole> displays) {
  for (BatchRole d : displays)
    if (!c.box(d).Visible()) return true;
  return false;
}

// The checks of the editor's boxes and their capture into the staging record, under
// the editor's own command.
bool checkedCapture(RecipeEditorWindow& editor, const RecipeFilesSpec& spec) {
  PellicorModule& m = modPellicor();
  // Also from the closing question, and again after the file window's overwrite
  // question: the window files its own kind and units, never what another window left.
  takeWindowsOwnKind(editor.Check1, editor.batchOptions(), editor.optEnglish);
  const std::string& name = editor.txtName.Text();
  if (name.find('\\') != std::string::npos) return refuse(kBackslash, editor.txtName);
  if (name.find(':') != std::string::npos) return refuse(kColon, editor.txtName);
  const bool dedicated = m.TagCommand == kTagCommandDedicatedFunnel;
  if (dedicated) {
    bool chosen = false;
    for (OptionButton* o : editor.batchOptions()) chosen = chosen || (o && o->Value());
    if (!chosen) return refuse(kNoBatch, editor.optNoBatch);
  }

  // A new recipe's number box is empty until its own check has run. A number past
  // its range is the box's own check's, below.
  if (!NumberIn(editor.txtNum.Text())) return refuse(spec.numberMessage, editor.txtNum, spec.numberTitle);
  if (!editor.boxesReadAsNumbers(m.unitsEnglish() ? VolumeUnit::Ounces : VolumeUnit::Liters)) return false;
  try {
    spec.capture();
  } catch (const Error&) {
    MsgBox(kNotANumber, vbOKOnly, kSaveTitle);
    return false;
  }

  if (!dedicated) {
    const auto cols = editor.columns();
    for (std::size_t s = 0; s < cols.size(); ++s) {
      const BatchColumn& c = *cols[s];
      if (c.volumeOff()) continue;
      const ConstBatchFields staged = static_cast<const PellicorModule&>(m).batch(static_cast<BatchSlot>(s));
      const double firstOn = staged.PulseFirstOn;
      const double off = staged.PulseOff;
      const double lastOn = staged.PulseLastOn;
      if (anyHidden(c, {BatchRole::PreOnDisplay, BatchRole::PreOffDisplay}) && firstOn * off == 0) {
        MsgBox(std::string(kBothPreInfusion) + kSizeNames[s] + " PreInfusion", vbOKOnly, kSaveTitle);
        return false;
      }
      if (anyHidden(c, {BatchRole::PulseFirstOnDisplay, BatchRole::PulseOffDisplay, BatchRole::PulseLastOnDisplay}) &&
          firstOn * off * lastOn == 0) {
        MsgBox(std::string(kAllPulse) + kSizeNames[s] + " Pulse Brew Times", vbOKOnly, kSaveTitle);
        return false;
      }
    }
  }

  return true;
}

// A name to file the recipe under.
bool nameGiven(RecipeEditorWindow& editor) {
  // A name of blanks names no file: trimmed, it is empty.
  if (Trim(editor.txtName.Text()).empty()) return refuse(kNoName, editor.txtName);
  return true;
}

}  // namespace

bool prepareRecipeSave(RecipeEditorWindow& editor, const RecipeFilesSpec& spec) {
  return checkedCapture(editor, spec) && nameGiven(editor);
}

bool saveRecipe(RecipeEditorWindow& editor, const RecipeFilesSpec& spec) {
  PellicorModule& m = modPellicor();
  if (!checkedCapture(editor, spec)) return false;
  // From here on a step that fails is passed over: the file window then opens on
  // the folder it showed before.
  const std::string_view folder = recipeFolderOf(spec.folders, m.TagCommand, m.RecipeNumber == 0);
  if (!folder.empty()) {
    orSkip([&] { spec.fileWindow().cmdSave.setEnabled(true); });
    orSkip([&] { spec.fileWindow().cmdSort.setEnabled(true); });
    pointFileWindowAt(spec, folder);
  }
  if (!nameGiven(editor)) return false;
  orSkip([&] { spec.fileWindow().setTag(std::string(kSaveWord)); });
  // The file window's Save asks this editor again for what it shows then.
  orSkip([&] { spec.fileWindow().handSave(editor, HandedSave::Recipe); });
  orSkip([&] { spec.fileWindow().Show(); });
  return true;
}

void showExistingRecipes(RecipeEditorWindow& editor, const RecipeFilesSpec& spec) {
  // A list replaces nothing the window shows: a write of it goes on, and its window
  // still hears the writer's report, until a recipe is actually opened into it.
  editor.Cls();
  takeWindowsOwnCommand(editor.Check1, editor.batchOptions());
  const std::int16_t command = modPellicor().TagCommand;
  const std::string noNameNumber = Format(0, editor.profile().numberPattern);
  const bool noName = spec.existingListsNoNameFolder && editor.txtNum.Text() == noNameNumber;
  const std::string_view folder = recipeFolderOf(spec.folders, command, noName);
  if (!folder.empty()) {
    pointFileWindowAt(spec, folder);
    orSkip([&] { spec.fileWindow().cmdSort.setEnabled(true); });
    orSkip([&] { spec.fileWindow().cmdSort.setCaption(kSortByNameCaption); });
  }
  orSkip([&] { spec.fileWindow().Show(); });
}

}  // namespace qv
