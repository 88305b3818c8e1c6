#pragma once
// The iced-coffee editor's differences from the shared recipe editor, the rows of
// its entry boxes and its brew-mode table. The dilution-delay pairs keep their own
// rule kind: bind kIcedCoffeeDilutionDelayRows (editors/dilution_delay_rules.h) on
// both columns.
#include <array>

#include "editors/dilution_delay_rules.h"
#include "editors/recipe_editor.h"

namespace qv {

extern const RecipeEditorProfile kIcedCoffeeEditorProfile;

}  // namespace qv
