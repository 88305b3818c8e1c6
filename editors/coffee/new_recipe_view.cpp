/*
 * Gathers the coffee editor's boxes, unit options and columns into one view for staging; its
 * column pointers lead into the live window, which must outlast them.
 */
#include "editors/coffee/new_recipe_view.h"

#include "editors/coffee/new_recipe.h"

namespace qv {

RecipeWindowView coffeeRecipeView() {
  FrmNewRecipe& f = frmNewRecipe();
  return RecipeWindowView{f.txtNum,
                          f.txtName,
                          f.Check1,
                          f.optEnglish,
                          f.optMetric,
                          f.batchOptions(),
                          {&f.SmallBatch, &f.MediumBatch, &f.LargeBatch},
                          {}};
}

}  // namespace qv
