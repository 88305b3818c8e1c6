#pragma once
// The three batch columns of the three-batch coffee editor, as tables.
#include "editors/batch_column.h"

namespace qv {

extern const BatchGridLayout kCoffeeGrid;
extern const BatchColumnSpec kCoffeeSmallColumn;
extern const BatchColumnSpec kCoffeeMediumColumn;
extern const BatchColumnSpec kCoffeeLargeColumn;

}  // namespace qv
