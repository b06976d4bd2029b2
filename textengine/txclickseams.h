// What field editing calls of the text engine's mouse layer, declared here with the signature
// that layer gives it and defined by it (tests bring doubles; the program's stand-in places
// nothing).
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// One mouse-down in the text at the point (port coordinates).
void TXClick(Point hitPoint, UInt16 modifiers, UInt32 clickTime, TXHandle rec);
