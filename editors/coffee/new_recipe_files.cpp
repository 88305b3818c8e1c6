// The coffee editor's side of its recipe files, through the shared Save and
// Existing Recipes.
#include "editors/coffee/new_recipe.h"
#include "editors/recipe_files.h"
#include "files/file_window.h"
#include "staging/capture.h"

namespace qv {

namespace {

FileWindow& coffeeFileWindow() { return frmFile(); }

const RecipeFilesSpec kCoffeeFiles{
    .fileWindow = coffeeFileWindow,
    .folders = kCoffeeFileWindow,
    .capture = CaptureCoffeeRecipe,
    .numberMessage = "Please Enter a Coffee Number From 1 To 998",
};

}  // namespace

bool FrmNewRecipe::cmdSave_Click() { return saveRecipe(*this, kCoffeeFiles); }

bool FrmNewRecipe::prepareSave() { return prepareRecipeSave(*this, kCoffeeFiles); }

void FrmNewRecipe::cmdRetreive_Click() { showExistingRecipes(*this, kCoffeeFiles); }

}  // namespace qv
