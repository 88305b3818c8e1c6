#pragma once
// The three-batch coffee editor's brew modes and time boxes, as table rows for the
// shared brew-mode column and time rules.
#include <span>

#include "editors/brew_mode_column.h"
#include "editors/time_rules.h"

namespace qv {

class FrmNewRecipe;

// Per column, Small, Medium, Large.
extern const BrewModeColumnSpec kCoffeeBrewModes[3];
std::span<const TimeBoxRow> coffeeTimeRows(int column);

// Binds the mode buttons, display boxes and time boxes of the editor's columns.
void bindCoffeeBrewModes(FrmNewRecipe& editor);

}  // namespace qv
