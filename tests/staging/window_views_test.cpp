// How staging reaches a window: through the view an editor supplies, or the status
// line by its whole name; what is missing is an error, never a quiet "0".
#include <gtest/gtest.h>

#include "editors/coffee/new_recipe.h"
#include "platform/error.h"
#include "staging/recipe_view.h"
#include "staging/window_reads.h"
#include "support/driver.h"
#include "support/error_of.h"

namespace qv {
namespace {

TEST(WindowViews, TheCoffeeViewIsTheEditorsOwnBoxesFromTheStart) {
  test::Driver drv;
  bool same = false;
  drv.run([&] {
    const RecipeWindowView view = recipeView(RecipeEditorKind::Coffee);
    FrmNewRecipe& ed = frmNewRecipe();
    same = &view.number == &ed.txtNum && &view.name == &ed.txtName && view.columns[2] == &ed.LargeBatch &&
           view.batchOptions[3] == &ed.optLarge;
  });
  EXPECT_TRUE(same);
}

TEST(WindowViews, AViewNoEditorSuppliedIsAnError) {
  // Every editor supplies its view once the window classes are registered: take one
  // away for the length of the check.
  const RecipeViewSource supplied = supplyRecipeView(RecipeEditorKind::IcedTea, nullptr);
  EXPECT_EQ(test::errorOf([] { recipeView(RecipeEditorKind::IcedTea); }), kErrInvalidProcedureCall);
  supplyRecipeView(RecipeEditorKind::IcedTea, supplied);
}

TEST(WindowViews, AStatusLineOfAWindowThatDoesNotExistIsAnError) {
  test::Driver drv;
  EXPECT_EQ(test::errorOf([] { setStatusLine("frmNoSuchWindow", "Writing Recipe"); }), kErrInvalidProcedureCall);
  drv.run([] { setStatusLine("frmNewRecipe", "Writing Recipe"); });
  EXPECT_EQ(drv.text("frmNewRecipe", "lblPrompt2"), "Writing Recipe");
}

}  // namespace
}  // namespace qv
