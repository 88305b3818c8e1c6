#include "editors/hottea/hot_tea_write.h"

#include "editors/hottea/hot_tea_recipe.h"
#include "editors/write/write_frame.h"
#include "files/file_window.h"
#include "staging/capture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

constexpr std::string_view kNumberMessage = "Please Enter a Coffee Number From 1 To 999";

FileWindow& hotTeaFileWindow() { return frmHotTeaFile(); }

RecipeWindowView hotTeaWindow() { return kHotTeaCapture.window(); }

bool saveHotTeaRecipe() { return frmHotTeaRecipe().cmdSave_Click(); }

}  // namespace

// Existing Recipes lists the numbered folder even for a number box reading "000":
// the hot tea's number is never 0 there. Save keeps the no-name folder for a
// staged 0, as the file window does.
const RecipeFilesSpec kHotTeaFiles{
    .fileWindow = hotTeaFileWindow,
    .folders = kHotTeaFileWindow,
    .capture = CaptureHotTeaRecipe,
    .numberMessage = kNumberMessage,
    .existingListsNoNameFolder = false,
};

const RecipeWriteSpec kHotTeaWrite{
    .window = hotTeaWindow,
    .capture = CaptureHotTeaRecipe,
    .printTagFile = WriteHotTeaTagFile,
    .readTagFile = ReadHotTeaTagFile,
    .afterRead = nullptr,
    .body = RecipeBody,
    .metricFlag = true,
    .numberMessage = kNumberMessage,
    .saveQuestion = "Recipe Has Changed, Would You Like To Save Changes?",
    .save = saveHotTeaRecipe,
    .grinderRule = &kHotTeaCapture,
};

}  // namespace qv
