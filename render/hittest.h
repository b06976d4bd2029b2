// Hit tests of spots: whether a point of the card falls on an object, with a tolerance per
// shape, and whether a click passes through a picture object to what lies behind it.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Every hit lies within the object's rectangle outset by this margin.
inline constexpr SInt16 kHitOutset = 2;

// 1 when the point (card coordinates) falls on the object, else 0.
SInt16 lowinspot(const spot* s, Point pt);
SInt16 ptinspot(Handle spots, SInt16 index, Point pt);
// The point lies within tolerance of the segment from a to b.
bool ptinline(Point a, Point b, Point pt, SInt16 tolerance);
// 1 when a click at the point passes through a picture object.
SInt16 passclickthruspot(spot* s, Point pt);
