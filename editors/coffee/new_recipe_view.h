#pragma once
// The three-batch coffee editor as staging sees it.
#include "staging/recipe_view.h"

namespace qv {

// frmNewRecipe's boxes, options and columns; loads the window if need be.
RecipeWindowView coffeeRecipeView();

}  // namespace qv
