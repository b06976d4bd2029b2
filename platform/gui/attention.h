// Asking the desktop to draw the user's attention to the program.
#pragma once

#include "platform/core/mactypes.h"

// Marks the program's active window (else its first top-level window) as wanting attention for
// at most the ticks given; returns at once, and does nothing without a display.
void RequestUserAttention(UInt32 ticks);
