#include "shell/window_classes.h"

#include "editors/coffee/new_recipe.h"
#include "editors/coffee/new_recipe_view.h"
#include "platform/runtime.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "shell/switchboard.h"
#include "staging/recipe_view.h"

namespace qv {

void registerWindowClasses() {
  registerFormClass<FrmSwitchboard>();
  registerFormClass<FrmCoffeeOnlySelector>();
  registerFormClass<FrmCoffeeTwoBatchSelector>();
  registerFormClass<FrmIcedTeaSelector>();
  registerFormClass<FrmNewRecipe>();
  supplyRecipeView(RecipeEditorKind::Coffee, coffeeRecipeView);
}

}  // namespace qv
