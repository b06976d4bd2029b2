// The double-click test of every click handler.
#pragma once

#include "platform/core/mactypes.h"

// 1 when the click follows the previous one within the double-click time, its point at most 2
// pixels above or left of this one (the box's bottom and right edges lie outside); records the
// click in every case.
SInt16 dclick(Point pt, UInt32 when);
