#pragma once
// Forwards to the skip steps' own header, for the editor folders still including
// this one; new code includes platform/skip_steps.h.
#include "platform/skip_steps.h"
