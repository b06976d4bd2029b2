// Proportional mapping of points, rectangles and polygons from one rectangle onto another, and the
// angle of a point seen from a rectangle's centre.
//
// A coordinate keeps its proportion: h' = dst.left + (h - src.left) * dstWidth / srcWidth
// (integer division toward zero), the same for v. A source rectangle without width or height
// leaves the coordinates of that axis as they are.
#pragma once

#include "platform/core/draw/qdtypes.h"

void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect);
void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect);
void MapPoly(PolyHandle poly, const Rect* srcRect, const Rect* dstRect);
// The angle of the point seen from the centre of r, with r mapped onto a square: whole degrees,
// 0 at the top, clockwise, 0 to 359 (0 at the centre itself).
void PtToAngle(const Rect* r, Point pt, SInt16* angle);
