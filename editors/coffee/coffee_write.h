#pragma once
// What the three-batch coffee editor's write does differently: the reference row.
#include "editors/write/write_session.h"

namespace qv {

extern const RecipeWriteSpec kCoffeeWrite;

}  // namespace qv
