// Geometry of the picture mappings: quadrilaterals from rectangles and points, their bounds, and
// the size and centre of a rectangle.
#include "values/quadgeometry.h"

#include <algorithm>

namespace {

FixedPoint fixedpoint(long x, long y) { return FixedPoint{Fixed(UInt32(x) << 16), Fixed(UInt32(y) << 16)}; }

}  // namespace

void initquads(const Rect* r, const Point* points, FixedPoint* corners, FixedPoint* mapped) {
  corners[0] = fixedpoint(r->left, r->top);
  corners[1] = fixedpoint(r->right, r->top);
  corners[2] = fixedpoint(r->right, r->bottom);
  corners[3] = fixedpoint(r->left, r->bottom);
  for (int i = 0; i < 4; ++i) mapped[i] = fixedpoint(points[i].h, points[i].v);
}

void getquadbounds(const Point* points, Rect* bounds) {
  *bounds = Rect{points[0].v, points[0].h, points[0].v, points[0].h};
  for (int i = 1; i < 4; ++i) {
    bounds->top = std::min(bounds->top, points[i].v);
    bounds->left = std::min(bounds->left, points[i].h);
    bounds->bottom = std::max(bounds->bottom, points[i].v);
    bounds->right = std::max(bounds->right, points[i].h);
  }
}

void getrectinfo(const Rect* r, long* width, long* height, long* hcentre, long* vcentre) {
  const SInt32 left = r->left, top = r->top, right = r->right, bottom = r->bottom;
  *width = right - left;
  *height = bottom - top;
  *hcentre = (left + right) >> 1;
  *vcentre = (top + bottom) >> 1;
}
