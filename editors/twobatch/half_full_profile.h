#pragma once
// What sets one Half/Full recipe editor apart from the other: the two-batch coffee
// editor and the hot-tea editor are one window class, and everything in which they
// differ is plain data or a switch here.
#include <string_view>

#include "editors/batch_column.h"

namespace qv {

struct HalfFullProfile {
  std::string_view windowName;  // the window class's name ("frmTwoBatchRecipe")

  // The number box.
  int numberMaxLength;
  std::string_view numberToolTip;  // empty: none

  // Client area in twips, and the columns.
  int clientWidthTwips;
  int clientHeightTwips;
  const BatchGridLayout& grid;
  const BatchColumnSpec& half;
  const BatchColumnSpec& full;

  // Gate and clean-out boxes per column, the Easy Pulse button and the toggle
  // between grinder values and a brew button. Without them the recipe always names
  // a brew button.
  bool grinder;
  // The activation's own steps (selecting the units option, ticking LOCK for a
  // dedicated-funnel tag) leave the recipe's changed flag as the activation found
  // it. Off: only laying out dedicated-funnel mode clears it.
  bool activationUndoesItsOwnEdits;
  // The units switch also blanks the hint line.
  bool unitSwitchBlanksHint;
};

// The two-batch coffee editor.
extern const HalfFullProfile kTwoBatchProfile;

}  // namespace qv
