#pragma once
// What the two-batch coffee editor's Save and Write do differently: their rows.
#include "editors/recipe_files.h"
#include "editors/write/write_session.h"

namespace qv {

extern const RecipeFilesSpec kTwoBatchFiles;
extern const RecipeWriteSpec kTwoBatchWrite;

}  // namespace qv
