/*
 * Fills the write table for coffee recipes: the window to write from, the capture, tag file and
 * body functions, and the question and save to use when the recipe has changed.
 */
#include "editors/coffee/coffee_write.h"

#include "editors/coffee/new_recipe.h"
#include "staging/capture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

RecipeWindowView coffeeWindow() { return kCoffeeCapture.window(); }

// The result of the editor's own save command is passed back unchanged.
bool saveCoffeeRecipe() { return frmNewRecipe().cmdSave_Click(); }

}  // namespace

const RecipeWriteSpec kCoffeeWrite{
    .window = coffeeWindow,
    .capture = CaptureCoffeeRecipe,
    .printTagFile = WriteCoffeeTagFile,
    .readTagFile = ReadCoffeeTagFile,
    .afterRead = nullptr,
    .body = RecipeBody,
    .metricFlag = true,
    .numberMessage = "Please Enter a Coffee Number From 1 To 998",
    .saveQuestion = "Recipe Has Changed, Would You Like To Save Changes?",
    .save = saveCoffeeRecipe,
};

}  // namespace qv
