#pragma once
// The Half and Full columns of the iced-tea editor, as tables.
#include "editors/batch_column.h"

namespace qv {

extern const BatchGridLayout kIcedTeaGrid;
extern const BatchColumnSpec kIcedTeaHalfColumn;
extern const BatchColumnSpec kIcedTeaFullColumn;

}  // namespace qv
