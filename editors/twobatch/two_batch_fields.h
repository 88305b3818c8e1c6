#pragma once
// The two-batch coffee editor's differences from the shared recipe editor, and the
// rows of its entry boxes.
#include "editors/recipe_editor.h"

namespace qv {

extern const RecipeEditorProfile kTwoBatchEditorProfile;

}  // namespace qv
