// Proportional mapping of points, rectangles and polygons from one rectangle onto another.
#include "platform/gui/draw/mapping.h"

#include "platform/gui/draw/record.h"

#include <algorithm>

namespace {

SInt16 mapOne(int value, int srcStart, int srcEnd, int dstStart, int dstEnd) {
  const int srcLength = srcEnd - srcStart;
  if (srcLength == 0) return SInt16(value);
  const long mapped = dstStart + long(value - srcStart) * (dstEnd - dstStart) / srcLength;
  return SInt16(std::clamp<long>(mapped, -32768, 32767));
}

}  // namespace

void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect) {
  if (!pt || !srcRect || !dstRect) return;
  pt->h = mapOne(pt->h, srcRect->left, srcRect->right, dstRect->left, dstRect->right);
  pt->v = mapOne(pt->v, srcRect->top, srcRect->bottom, dstRect->top, dstRect->bottom);
}

void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect) {
  if (!r || !srcRect || !dstRect) return;
  Point topLeft{r->top, r->left}, bottomRight{r->bottom, r->right};
  MapPt(&topLeft, srcRect, dstRect);
  MapPt(&bottomRight, srcRect, dstRect);
  *r = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void MapPoly(PolyHandle poly, const Rect* srcRect, const Rect* dstRect) {
  if (!poly || !*poly || !srcRect || !dstRect) return;
  MacPolygon& p = **poly;
  const int count = PolygonPointCount(poly);
  for (int i = 0; i < count; ++i) MapPt(&p.polyPoints[i], srcRect, dstRect);
  MapRect(&p.polyBBox, srcRect, dstRect);
}
