#pragma once
// What the iced-tea editor's Save, Existing Recipes and Write do differently: their rows.
#include "editors/recipe_files.h"
#include "editors/write/write_session.h"

namespace qv {

extern const RecipeFilesSpec kIcedTeaFiles;
extern const RecipeWriteSpec kIcedTeaWrite;

}  // namespace qv
