// Geometry of rectangles and polygons: scaling, rotating, fitting and centring.
#include "values/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/gui/draw/shapes.h"

void scalerect(double factor, Rect* r) {
  const double inward = (1.0 - factor) / 2.0;
  const double dh = (r->right - r->left) * inward;
  const double dv = (r->bottom - r->top) * inward;
  r->left = SInt16(std::trunc(r->left + dh));
  r->right = SInt16(std::trunc(r->right - dh));
  r->top = SInt16(std::trunc(r->top + dv));
  r->bottom = SInt16(std::trunc(r->bottom - dv));
}

PolyHandle rotatepoly(PolyHandle poly, short degrees) {
  Handle copy = reinterpret_cast<Handle>(poly);
  if (HandToHand(&copy) != noErr) return nullptr;
  auto result = reinterpret_cast<PolyHandle>(copy);
  MacPolygon* p = *result;
  const long count = (long(GetHandleSize(copy)) - kPolygonHeaderSize) / 4;
  const Rect box = p->polyBBox;
  const int cv = (box.top + box.bottom) / 2;
  const int ch = (box.left + box.right) / 2;
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  for (long i = 0; i < count; ++i) {
    Point& pt = p->polyPoints[i];
    const double dh = pt.h - ch, dv = pt.v - cv;
    pt.h = SInt16(ch + int(std::trunc(c * dh - s * dv)));
    pt.v = SInt16(cv + int(std::trunc(s * dh + c * dv)));
  }
  setpolybounds(result);
  return result;
}

void setpolybounds(PolyHandle poly) {
  MacPolygon& p = **poly;
  const long count = (long(GetHandleSize(reinterpret_cast<Handle>(poly))) - kPolygonHeaderSize) / 4;
  if (count <= 0) return;
  Rect box{p.polyPoints[0].v, p.polyPoints[0].h, p.polyPoints[0].v, p.polyPoints[0].h};
  for (long i = 1; i < count; ++i) {
    const Point q = p.polyPoints[i];
    box = Rect{std::min(box.top, q.v), std::min(box.left, q.h), std::max(box.bottom, q.v), std::max(box.right, q.h)};
  }
  p.polyBBox = box;
}

RgnHandle polytorgn(PolyHandle poly) {
  const long count = (long(GetHandleSize(reinterpret_cast<Handle>(poly))) - kPolygonHeaderSize) / 4;
  std::vector<Edge> edges;
  const Point* points = (*poly)->polyPoints;
  for (long i = 0; i < count; ++i) edges.push_back({points[i], points[(i + 1) % count]});
  RgnHandle region = NewRgn();
  if (!region) return nullptr;
  if (!WriteRegionData(region, EdgesArea(edges))) {
    DisposeRgn(region);
    return nullptr;
  }
  return region;
}

void MyProportionallyScale(SInt16* width, SInt16* height, SInt16 targetwidth, SInt16 targetheight, Boolean fit) {
  const float rw = float(*width) / float(targetwidth);
  const float rh = float(*height) / float(targetheight);
  const float r = fit ? (rw > rh ? rw : rh) : (rw < rh ? rw : rh);
  *width = SInt16(std::trunc(float(*width) / r));
  *height = SInt16(std::trunc(float(*height) / r));
}

void MyCenterRectInRect(Rect* inner, const Rect* outer) {
  const int width = inner->right - inner->left;
  if (outer->right - outer->left > width) {
    inner->left = SInt16((outer->left + outer->right) / 2 - width / 2);
    inner->right = SInt16(inner->left + width);
  }
  const int height = inner->bottom - inner->top;
  if (outer->bottom - outer->top > height) {
    inner->top = SInt16((outer->top + outer->bottom) / 2 - height / 2);
    inner->bottom = SInt16(inner->top + height);
  }
}

Boolean EqualLongRect(const LongRect* a, const LongRect* b) {
  return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}
