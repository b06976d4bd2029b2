// Proportional mapping of points, rectangles and polygons from one rectangle onto another.
//
// A coordinate keeps its proportion: h' = dst.left + (h - src.left) * dstWidth / srcWidth
// (integer division toward zero), the same for v. A source rectangle without width or height
// leaves the coordinates of that axis as they are.
#pragma once

#include "platform/core/draw/qdtypes.h"

void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect);
void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect);
void MapPoly(PolyHandle poly, const Rect* srcRect, const Rect* dstRect);
