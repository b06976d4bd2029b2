// Two probes of the project life cycle: whether the engine is a standalone, and the memory a large
// allocation may take while keeping a reserve for drawing.
#pragma once

#include "platform/core/mactypes.h"

// The standalone flag: the first word of the settings record.
SInt16 amialone();
// The largest free block (an unreadable size counts as 0x7FFFFFFF) less the reserve: 120000 bytes
// with colour drawing on, 60000 with it off.
SInt32 availmem();
// The largest free block itself; tests replace it.
extern SInt64 (*largestfreeblock)();
