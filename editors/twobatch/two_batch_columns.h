#pragma once
// The Half and Full columns of the two-batch coffee editor, as tables.
#include "editors/batch_column.h"

namespace qv {

extern const BatchGridLayout kTwoBatchGrid;
extern const BatchColumnSpec kTwoBatchHalfColumn;
extern const BatchColumnSpec kTwoBatchFullColumn;

}  // namespace qv
