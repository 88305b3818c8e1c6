#pragma once
// The three-batch coffee editor's differences from the shared recipe editor: the
// rows of its entry boxes, time boxes included, and its columns' brew-mode tables.
#include "editors/recipe_editor.h"

namespace qv {

extern const RecipeEditorProfile kCoffeeProfile;

}  // namespace qv
