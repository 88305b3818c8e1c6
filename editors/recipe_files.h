#pragma once
// A recipe editor's side of its recipe files: Save checks the editor, stages the
// recipe and hands it to the file window in save mode; Existing Recipes points the
// file window at the folder of the recipe in hand and shows it. One sequence for
// every editor; each editor's differences are a row.
#include <string_view>

namespace qv {

class RecipeEditorWindow;
class FileWindow;
struct FileWindowSpec;

struct RecipeFilesSpec {
  // The editor's file window (loaded on first use) and its folders.
  FileWindow& (*fileWindow)();
  const FileWindowSpec& folders;
  // The editor's boxes into the staging record.
  void (*capture)();
  // A number box that holds no number stops the save before the capture, with this
  // message under this title.
  std::string_view numberMessage;
  // Existing Recipes lists the no-name folder while the number box shows the
  // no-name number. Off: the numbered folder whatever the box holds.
  bool existingListsNoNameFolder = true;
  std::string_view numberTitle = "ZELK Quorvane System";
};

// The editor's checks and capture as its file window's Save runs them again, just
// before the file is written; false when a check stopped it (it has said why).
bool prepareRecipeSave(RecipeEditorWindow& editor, const RecipeFilesSpec& spec);
// The editor's Save Recipe; false when a check stopped it before the file window
// was shown.
bool saveRecipe(RecipeEditorWindow& editor, const RecipeFilesSpec& spec);
// The editor's Existing Recipes.
void showExistingRecipes(RecipeEditorWindow& editor, const RecipeFilesSpec& spec);

}  // namespace qv
