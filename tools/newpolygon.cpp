// Polygons built point by point: a native-order size word, the bounding box, then the points.
#include "tools/newpolygon.h"

#include <algorithm>

#include "platform/core/memory.h"

namespace {

constexpr Size kLargestPolygon = 32767;

Point* points(PolyHandle poly) { return (*poly)->polyPoints; }

}  // namespace

// The bounding box starts with no area, all four sides on the first point, so that appendpoint can
// widen it by plain minimum and maximum.
PolyHandle startpolygon(Point first) {
  auto poly = reinterpret_cast<PolyHandle>(NewHandleClear(kPolygonHeaderSize + Size(sizeof(Point))));
  if (poly == nullptr) return nullptr;
  (*poly)->polySize = UInt16(kPolygonHeaderSize + sizeof(Point));
  (*poly)->polyBBox = Rect{first.v, first.h, first.v, first.h};
  points(poly)[0] = first;
  return poly;
}

// The sum is made in Size, wider than the 16-bit field, so it cannot wrap. With four-byte points a
// polygon of 32763 bytes can still grow, one of 32764 cannot.
bool polygonhasroom(PolyHandle poly) { return (*poly)->polySize + Size(sizeof(Point)) <= kLargestPolygon; }

bool appendpoint(PolyHandle poly, Point pt) {
  if (!polygonhasroom(poly)) return false;
  const Size grown = (*poly)->polySize + Size(sizeof(Point));
  // Growing may move the block, so the reference p is taken only afterwards; on failure nothing
  // has been written yet.
  SetHandleSize(reinterpret_cast<Handle>(poly), grown);
  if (MemError() != noErr) return false;
  MacPolygon& p = **poly;
  // The count still comes from the old polySize and so is the index of the new slot. Updating
  // polySize first would put the point one slot past the end.
  points(poly)[polygonpointcount(poly)] = pt;
  p.polySize = UInt16(grown);
  p.polyBBox.top = std::min(p.polyBBox.top, pt.v);
  p.polyBBox.left = std::min(p.polyBBox.left, pt.h);
  p.polyBBox.bottom = std::max(p.polyBBox.bottom, pt.v);
  p.polyBBox.right = std::max(p.polyBBox.right, pt.h);
  return true;
}

SInt32 polygonpointcount(PolyHandle poly) {
  return SInt32(((*poly)->polySize - kPolygonHeaderSize) / Size(sizeof(Point)));
}

Point firstpolygonpoint(PolyHandle poly) { return points(poly)[0]; }
