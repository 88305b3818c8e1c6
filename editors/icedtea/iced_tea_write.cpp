#include "editors/icedtea/iced_tea_write.h"

#include <string>

#include "editors/icedtea/iced_tea_recipe.h"
#include "editors/write/write_frame.h"
#include "files/file_window.h"
#include "staging/capture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

// A number box that holds no number (a fresh editor of the Numbered Tea Recipes
// preset) says what the box itself asks for.
constexpr std::string_view kNotANumber = "Please Enter a Number From 1001 To 1999";
constexpr std::string_view kNotANumberTitle = "Zelk Quorvane System";
// The write's own test asks only for a number of at least 1, in the words of the
// coffee editors.
constexpr std::string_view kBelowOne = "Please Enter a Coffee Number From 1 To 999";

FileWindow& icedTeaFileWindow() { return frmIcedTeaFile(); }

bool saveIcedTeaRecipe() { return frmTeaRecipe().cmdSave_Click(); }

}  // namespace

const RecipeFilesSpec kIcedTeaFiles{
    .fileWindow = icedTeaFileWindow,
    .folders = kIcedTeaFileWindow,
    .capture = CaptureIcedTeaRecipe,
    .numberMessage = kNotANumber,
    .numberTitle = kNotANumberTitle,
};

const RecipeWriteSpec kIcedTeaWrite{
    .window = kIcedTeaCapture.window,
    .capture = CaptureIcedTeaRecipe,
    .printTagFile = WriteIcedTeaTagFile,
    .readTagFile = ReadIcedTeaTagFile,
    .afterRead = nullptr,
    .body = IcedBody,
    .metricFlag = true,
    .numberMessage = kBelowOne,
    .saveQuestion = "Recipe Has Changed, Would You Like To Save Changes?",
    .save = saveIcedTeaRecipe,
    .notNumberMessage = kNotANumber,
    .notNumberTitle = kNotANumberTitle,
    .grinderRule = &kIcedTeaCapture,
};

}  // namespace qv
