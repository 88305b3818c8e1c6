#pragma once
// The two-batch coffee editor's brew modes and time boxes, as table rows for the
// shared brew-mode column and time rules.
#include <array>

#include "editors/brew_mode_column.h"
#include "editors/time_rules.h"

namespace qv {

// Per column, Half then Full.
extern const BrewModeColumnSpec kTwoBatchBrewModes[2];
extern const std::array<TimeBoxRow, 14> kTwoBatchHalfTimes;
extern const std::array<TimeBoxRow, 14> kTwoBatchFullTimes;

}  // namespace qv
