#pragma once
// The iced-coffee editor's differences from the shared recipe editor, the rows of
// its entry boxes (the dilution delays among them) and its brew-mode table.
#include <array>

#include "editors/dilution_delay_rules.h"
#include "editors/recipe_editor.h"

namespace qv {

extern const RecipeEditorProfile kIcedCoffeeEditorProfile;

}  // namespace qv
