#pragma once
// The frame is shared by every writer and lives with the write session.
#include "editors/write/write_frame.h"
