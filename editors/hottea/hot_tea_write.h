#pragma once
// What the hot-tea editor's Save and Write do differently: their rows.
#include "editors/recipe_files.h"
#include "editors/write/write_session.h"

namespace qv {

extern const RecipeFilesSpec kHotTeaFiles;
extern const RecipeWriteSpec kHotTeaWrite;

}  // namespace qv
