/*
 * Binds the iced-coffee window to the shared recipe code through two constant tables, one for its
 * recipe files and one for writing a recipe. Both tables name the same capture function and number
 * message, so the two paths read and refuse alike.
 */
#include "editors/icedcoffee/iced_coffee_write.h"

#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "editors/recipe_editor.h"
#include "editors/write/write_frame.h"
#include "files/file_window.h"
#include "platform/runtime.h"
#include "staging/capture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

constexpr std::string_view kNumberMessage = "Please Enter a Coffee Number From 1 To 999";

// Looked up at the call, so building the table does not touch the form.
FileWindow& icedCoffeeFileWindow() { return frmIcedCoffeeFile(); }

bool saveIcedCoffeeRecipe() { return frmIcedCoffeeRecipe().cmdSave_Click(); }

}  // namespace

const RecipeFilesSpec kIcedCoffeeFiles{
    .fileWindow = icedCoffeeFileWindow,
    .folders = kIcedCoffeeFileWindow,
    .capture = CaptureIcedCoffeeRecipe,
    .numberMessage = kNumberMessage,
};

// The window and the grinder rule both come from kIcedCoffeeCapture, which keeps them in step.
const RecipeWriteSpec kIcedCoffeeWrite{
    .window = kIcedCoffeeCapture.window,
    .capture = CaptureIcedCoffeeRecipe,
    .printTagFile = WriteIcedCoffeeTagFile,
    .readTagFile = ReadIcedCoffeeTagFile,
    .afterRead = nullptr,
    .body = IcedBody,
    .metricFlag = true,
    .numberMessage = kNumberMessage,
    .saveQuestion = "Recipe Has Changed, Would You Like To Save Changes?",
    .save = saveIcedCoffeeRecipe,
    .grinderRule = &kIcedCoffeeCapture,
};

}  // namespace qv
