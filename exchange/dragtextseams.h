// What field editing calls of the drag code, declared here with the signature the drag code gives
// it and defined by it (tests bring doubles; the program's stand-in starts no drag).
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Starts a drag of the open field's selected text; non-zero when a drag took place.
short DragText(spot* s);
