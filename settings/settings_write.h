#pragma once
// What the settings window's write does differently from a recipe write: the
// constants card.
#include "editors/write/write_session.h"

namespace qv {

extern const RecipeWriteSpec kSettingsWrite;

}  // namespace qv
