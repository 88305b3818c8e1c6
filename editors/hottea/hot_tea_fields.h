#pragma once
// The hot-tea editor's differences from the shared recipe editor, and the rows of
// its entry boxes.
#include "editors/recipe_editor.h"

namespace qv {

extern const RecipeEditorProfile kHotTeaEditorProfile;

}  // namespace qv
