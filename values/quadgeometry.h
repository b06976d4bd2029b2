// Geometry of the picture mappings: quadrilaterals from rectangles and points, their bounds, and
// the size and centre of a rectangle.
#pragma once

#include "platform/core/mactypes.h"

using Fixed = SInt32;  // 16.16 fixed point

struct FixedPoint {
  Fixed x;
  Fixed y;
};

// corners: (left, top), (right, top), (right, bottom), (left, bottom) of the rectangle;
// mapped: the four points, each (horizontal, vertical).
void initquads(const Rect* r, const Point* points, FixedPoint* corners, FixedPoint* mapped);
// The smallest rectangle holding the four points.
void getquadbounds(const Point* points, Rect* bounds);
// Width, height and centres; the centres round toward minus infinity.
void getrectinfo(const Rect* r, long* width, long* height, long* hcentre, long* vcentre);
