#pragma once
// What sets one Half/Full recipe editor apart from the other: the two-batch coffee
// editor and the hot-tea editor are one window class, and everything in which they
// differ is plain data or a switch here.
#include <array>
#include <span>
#include <string_view>

#include "editors/batch_column.h"
#include "editors/dedicated_funnel.h"
#include "editors/recipe_editor.h"
#include "editors/recipe_files.h"
#include "editors/write/write_session.h"

namespace qv {

// One button of the command column at the window's left edge (twips).
struct HalfFullCommand {
  std::string_view name;
  std::string_view caption;
  int top;
  bool enabled;  // at design
};

// The button that opens or locks the brew-button options, the frame holding the
// three options and their captions (twips).
struct BrewButtonBlock {
  std::string_view toggleCaption;  // at design
  // What the toggle shows after locking and after opening the options; empty: the
  // caption never changes.
  std::string_view lockedCaption;
  std::string_view openCaption;
  int toggleLeft, toggleTop, toggleWidth, toggleHeight;
  int frameLeft, frameTop;
  int captionTop;
  std::array<int, 3> captionLefts;
};

struct HalfFullProfile {
  std::string_view windowName;  // the window class's name ("frmTwoBatchRecipe")
  // What the shared recipe editor needs: caption, number format, field rows and the
  // switches of activation, options and the unit switch.
  const RecipeEditorProfile& editor;
  // The drawing in the top band, over the heading "Quorvane Recipe Card": a
  // picture of what the editor brews (hot or cold), no words of its own.
  std::string_view picture;

  // The number box.
  int numberMaxLength;
  std::string_view numberToolTip;  // empty: none

  // Client area in twips, and the columns.
  int clientWidthTwips;
  int clientHeightTwips;
  const BatchGridLayout& grid;
  const BatchColumnSpec& half;
  const BatchColumnSpec& full;

  // Where the rest of the window lies (twips): the column heads, the "Number"
  // caption, the hint line, the status line and the progress bar.
  int headTop;
  int numberCaptionLeft;
  int promptTop;
  // The hint line's text alignment.
  Align promptAlignment = Align::Left;
  int statusTop;
  int progressTop;

  // Top to bottom; buttons the window class does not declare are made from here.
  std::span<const HalfFullCommand> commands;
  // The tab stops after the two columns, in order.
  std::span<const std::string_view> tabOrderAfterColumns;
  const BrewButtonBlock& brewButtons;

  // Gate and clean-out boxes per column, their row captions and the Easy Pulse
  // button. Without them the recipe always names a brew button.
  bool grinder;

  // Save and Existing Recipes, and Write Recipe; nullptr while the editor's own are
  // not built (the buttons then do nothing).
  const RecipeFilesSpec* files;
  const RecipeWriteSpec* write;

  // Dilution volume and dilution delay rows (the iced editors) in place of the
  // bypass row.
  bool dilution = false;
  // Only the entry boxes, the display boxes and the brew-button options take the
  // focus by Tab: no command button, LOCK box, unit or batch option.
  bool onlyBoxesAreTabStops = false;
  // The Dedicated Funnel button switching the editor in place; nullptr: the window
  // has none, or binds its own.
  const DedicatedFunnelRow* dedicatedFunnel = nullptr;
};

// The drawings of the Half/Full editors (gui/pictures).
inline constexpr std::string_view kHotDrinkPicture = "QuorvaneHotCup";
inline constexpr std::string_view kColdDrinkPicture = "QuorvaneIcedDrink";

// The two-batch coffee editor.
extern const HalfFullProfile kTwoBatchProfile;

}  // namespace qv
