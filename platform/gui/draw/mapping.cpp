// Proportional mapping of points, rectangles and polygons from one rectangle onto another.
#include "platform/gui/draw/mapping.h"

#include "platform/gui/draw/record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

void PtToAngle(const Rect* r, Point pt, SInt16* angle) {
  const double halfwidth = std::max(1, r->right - r->left) / 2.0, halfheight = std::max(1, r->bottom - r->top) / 2.0;
  const double across = (pt.h - (r->left + r->right) / 2.0) / halfwidth;
  const double down = (pt.v - (r->top + r->bottom) / 2.0) / halfheight;
  if (across == 0 && down == 0) {
    *angle = 0;
    return;
  }
  const long degrees = std::lround(std::atan2(across, -down) * 180.0 / std::numbers::pi);
  *angle = SInt16(((degrees % 360) + 360) % 360);
}
