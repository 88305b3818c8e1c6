#pragma once
// The iced-tea editor's differences from the shared recipe editor, and the rows of
// its entry boxes.
#include <string_view>

#include "editors/recipe_editor.h"

namespace qv {

// The window's word after the Numbered Tea Recipes preset: its number box then asks
// the range of the numbered teas.
inline constexpr std::string_view kNumberedTeaWord = "NumberedTea";

extern const RecipeEditorProfile kIcedTeaEditorProfile;

}  // namespace qv
