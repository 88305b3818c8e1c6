/*
 * Registers the form classes with the runtime, then hands over one callable per recipe editor kind
 * through which that editor's view is obtained.
 */
#include "shell/window_classes.h"

#include "ads/ad_screens.h"
#include "ads/two_batch_ad.h"
#include "editors/coffee/new_recipe.h"
#include "editors/coffee/new_recipe_view.h"
#include "editors/hottea/hot_tea_recipe.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "editors/icedtea/iced_tea_recipe.h"
#include "editors/twobatch/two_batch_recipe.h"
#include "files/file_window.h"
#include "platform/runtime.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "settings/additional_settings.h"
#include "shell/switchboard.h"
#include "staging/recipe_view.h"

namespace qv {

void registerWindowClasses() {
  registerFormClass<FrmSwitchboard>();
  registerFormClass<FrmCoffeeOnlySelector>();
  registerFormClass<FrmCoffeeTwoBatchSelector>();
  registerFormClass<FrmIcedTeaSelector>();
  registerFormClass<FrmNewRecipe>();
  registerFormClass<FrmTwoBatchRecipe>();
  registerFormClass<FrmHotTeaRecipe>();
  registerFormClass<FrmIcedCoffeeRecipe>();
  registerFormClass<FrmTeaRecipe>();
  registerFormClass<FrmAdditionalSettings>();
  registerFormClass<FrmFile>();
  registerFormClass<FrmTwoBatchFile>();
  registerFormClass<FrmHotTeaFile>();
  registerFormClass<FrmIcedCoffeeFile>();
  registerFormClass<FrmIcedTeaFile>();
  // Ad staging reaches its two editors by name through findForm. When that returns null, captureAd
  // throws and loadAdFile reports the selected ad file as missing or damaged, so a new ad editor
  // needs its line here too.
  registerFormClass<FrmAd1>();
  registerFormClass<FrmTwoBatchAd>();
  supplyRecipeView(RecipeEditorKind::Coffee, coffeeRecipeView);
  // The window accessor sits inside the lambda, so it runs at each call for a view and not while
  // this argument is built. The same holds for the three kinds below.
  supplyRecipeView(RecipeEditorKind::TwoBatch, [] { return frmTwoBatchRecipe().recipeWindowView(); });
  supplyRecipeView(RecipeEditorKind::HotTea, [] { return frmHotTeaRecipe().recipeWindowView(); });
  supplyRecipeView(RecipeEditorKind::IcedCoffee, [] { return frmIcedCoffeeRecipe().recipeWindowView(); });
  supplyRecipeView(RecipeEditorKind::IcedTea, [] { return frmTeaRecipe().recipeWindowView(); });
}

}  // namespace qv
