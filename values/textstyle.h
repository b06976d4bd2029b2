// The drawing port's text style taken from a field's stored text.
#pragma once

#include "platform/core/mactypes.h"

// For a stored field text without style runs (at most 16 bytes: the run count and the 14-byte
// tail), sets the current port's font, size and face from the tail; a longer handle changes nothing.
void fixtext(Handle textstyle);
