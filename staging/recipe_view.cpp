/*
 * Keeps one view function per recipe editor in a table that supplyRecipeView fills and recipeView
 * calls, and hands out a batch column's controls by checked type.
 */
#include "staging/recipe_view.h"

#include "platform/error.h"

namespace qv {

namespace {

std::array<RecipeViewSource, 5>& sources() {
  // Built on first use, so a source supplied during static initialization finds it ready; slots
  // start null.
  static std::array<RecipeViewSource, 5> supplied{};
  return supplied;
}

}  // namespace

TextBox& BatchBoxes::box(BatchRole role) const {
  Control* c = at(role);
  // The static_cast below checks nothing, so a control of another kind must be refused here like
  // an absent one.
  if (!c || c->kind() != ControlKind::TextBox) throw Error(kErrInvalidProcedureCall);
  return static_cast<TextBox&>(*c);
}

CommandButton& BatchBoxes::button(BatchRole role) const {
  Control* c = at(role);
  if (!c || c->kind() != ControlKind::CommandButton) throw Error(kErrInvalidProcedureCall);
  return static_cast<CommandButton&>(*c);
}

RecipeViewSource supplyRecipeView(RecipeEditorKind editor, RecipeViewSource source) {
  RecipeViewSource& slot = sources()[static_cast<std::size_t>(editor)];
  const RecipeViewSource previous = slot;
  slot = source;
  return previous;
}

RecipeWindowView recipeView(RecipeEditorKind editor) {
  const RecipeViewSource source = sources()[static_cast<std::size_t>(editor)];
  if (!source) throw Error(kErrInvalidProcedureCall, "No recipe editor window has been made known to staging");
  return source();
}

}  // namespace qv
