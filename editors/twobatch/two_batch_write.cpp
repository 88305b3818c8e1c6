/*
 * Fills in two constant tables for the two-batch editor, one for its file window and one for its
 * writes, and leaves the work to the code that takes them. During a write, WriteSession calls the
 * entries of kTwoBatchWrite to stage the boxes, print and read back the tag file and build the
 * frame body. That table names no fixed command, so the command is the one staged from the window.
 */
#include "editors/twobatch/two_batch_write.h"

#include "editors/twobatch/two_batch_recipe.h"
#include "editors/write/write_frame.h"
#include "files/file_window.h"
#include "staging/capture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

constexpr std::string_view kNumberMessage = "Please Enter a Coffee Number From 1 To 998";

FileWindow& twoBatchFileWindow() { return frmTwoBatchFile(); }

RecipeWindowView twoBatchWindow() { return kTwoBatchCapture.window(); }

// The result matters: on false, WriteSession ends the press that was waiting for this save.
bool saveTwoBatchRecipe() { return frmTwoBatchRecipe().cmdSave_Click(); }

}  // namespace

const RecipeFilesSpec kTwoBatchFiles{
    .fileWindow = twoBatchFileWindow,
    .folders = kTwoBatchFileWindow,
    .capture = CaptureTwoBatchRecipe,
    .numberMessage = kNumberMessage,
};

// The third batch of the frame is a copy of Full, which the reader stages; the
// coffee body carries it unchanged.
const RecipeWriteSpec kTwoBatchWrite{
    .window = twoBatchWindow,
    .capture = CaptureTwoBatchRecipe,
    .printTagFile = WriteTwoBatchTagFile,
    .readTagFile = ReadTwoBatchTagFile,
    .afterRead = nullptr,
    .body = RecipeBody,
    .metricFlag = true,
    .numberMessage = kNumberMessage,
    .saveQuestion = "Recipe Has Changed, Would You Like To Save Changes?",
    .save = saveTwoBatchRecipe,
    .grinderRule = &kTwoBatchCapture,
};

}  // namespace qv
