// Input and time values: the mouse, the last click, the modifier keys, the user's abort request
// and the clocks.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// True for the function tokens of this family (mouse, click, key, interrupt and clock words).
bool isinputtoken(SInt16 token);
// The value of one of those words into a new value; 0 or 37.
short inputvalue(SInt16 token, fred* value);

// The clocks as values: seconds since 1904 and the microsecond clock in milliseconds, both
// whole numbers carried in doubles so that neither wraps nor turns negative.
short secondstonewfred(SInt64 seconds, fred* value);
short millisecondstonewfred(SInt64 microseconds, fred* value);
