#pragma once
// The Half and Full columns of the hot-tea editor, as tables.
#include "editors/batch_column.h"

namespace qv {

extern const BatchGridLayout kHotTeaGrid;
extern const BatchColumnSpec kHotTeaHalfColumn;
extern const BatchColumnSpec kHotTeaFullColumn;

}  // namespace qv
