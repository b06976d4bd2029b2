// Recording of regions and polygons from drawing calls: OpenRgn/CloseRgn and OpenPoly/ClosePoly.
#include "platform/gui/draw/record.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/recordstate.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/shapes.h"

#include <algorithm>
#include <vector>

namespace {

// Gathers what drawing calls report into a region or a polygon. OpenRgn and OpenPoly tie a
// recording to the current port and hide its pen; the Record functions then add areas, edges or
// points, ignoring other ports. CloseRgn and ClosePoly, called with the same port current, write
// the result to a handle and show the pen again. There is one recording of each kind for the whole
// program, and the two are independent.
struct RegionRecording {
  GrafPtr port = nullptr;
  RegionData framed;
  std::vector<Edge> edges;
};
struct PolyRecording {
  GrafPtr port = nullptr;
  PolyHandle poly = nullptr;
  std::vector<Point> points;
};

RegionRecording regionRecording;
PolyRecording polyRecording;

void writePolygon(PolyHandle poly, const std::vector<Point>& points) {
  const Size size = kPolygonHeaderSize + Size(points.size()) * Size(sizeof(Point));
  // Never smaller than a MacPolygon, so even a polygon without points can be read as one.
  SetHandleSize(reinterpret_cast<Handle>(poly), std::max<Size>(size, sizeof(MacPolygon)));
  if (MemError() != noErr) {
    SetQDError(memFullErr);
    return;
  }
  MacPolygon& p = **poly;
  // polySize has 16 bits; a larger size is held at 65535, as wrapping would store a small one.
  p.polySize = UInt16(std::min<Size>(size, 0xFFFF));
  p.polyBBox = Rect{0, 0, 0, 0};
  if (!points.empty()) {
    // Starts from the first point, since starting from zeros would pull 0, 0 into the bounds.
    p.polyBBox = Rect{points[0].v, points[0].h, points[0].v, points[0].h};
    for (const Point& pt : points) {
      p.polyBBox.top = std::min(p.polyBBox.top, pt.v);
      p.polyBBox.left = std::min(p.polyBBox.left, pt.h);
      p.polyBBox.bottom = std::max(p.polyBBox.bottom, pt.v);
      p.polyBBox.right = std::max(p.polyBBox.right, pt.h);
    }
  }
  std::copy(points.begin(), points.end(), p.polyPoints);
}

}  // namespace

bool IsRecordingRegion(GrafPtr port) { return port && regionRecording.port == port; }

void RecordFramedArea(GrafPtr port, const RegionData& area) {
  // By exclusive or, a part framed twice drops out: two overlapping rectangles leave a hole where
  // they overlap.
  if (IsRecordingRegion(port))
    regionRecording.framed = CombineRegionData(regionRecording.framed, area, RegionOp::exclusive);
}

void RecordEdge(GrafPtr port, Point from, Point to) {
  if (IsRecordingRegion(port)) regionRecording.edges.push_back(Edge{from, to});
}

void RecordPolyLine(GrafPtr port, Point from, Point to) {
  if (!port || polyRecording.port != port) return;
  // Lines A to B and B to C store A, B, C. The start of a later line is ignored, so moving the pen
  // between lines leaves no gap.
  if (polyRecording.points.empty()) polyRecording.points.push_back(from);
  polyRecording.points.push_back(to);
}

void OpenRgn() {
  GrafPtr port = CurrentPort();
  if (!port) return;
  regionRecording = RegionRecording{port, {}, {}};
  HidePen();
}

void CloseRgn(RgnHandle dst) {
  GrafPtr port = CurrentPort();
  RegionData result;
  if (IsRecordingRegion(port)) {
    result = CombineRegionData(regionRecording.framed, EdgesArea(regionRecording.edges), RegionOp::exclusive);
    regionRecording = RegionRecording{};
    ShowPen();
  }
  // Also runs when nothing was open, so dst is emptied and does not keep its old region.
  if (dst && !WriteRegionData(dst, result)) SetQDError(memFullErr);
}

PolyHandle OpenPoly() {
  GrafPtr port = CurrentPort();
  if (!port) return nullptr;
  Handle h = NewHandleClear(sizeof(MacPolygon));
  if (!h) {
    SetQDError(memFullErr);
    return nullptr;
  }
  auto poly = reinterpret_cast<PolyHandle>(h);
  (**poly).polySize = kPolygonHeaderSize;
  // The caller already holds this handle, but the points stay in the vector until ClosePoly writes
  // them.
  polyRecording = PolyRecording{port, poly, {}};
  HidePen();
  return poly;
}

void ClosePoly() {
  GrafPtr port = CurrentPort();
  if (!port || polyRecording.port != port) return;
  // Must come before the reset, which drops the points and the handle.
  writePolygon(polyRecording.poly, polyRecording.points);
  polyRecording = PolyRecording{};
  ShowPen();
}

void KillPoly(PolyHandle poly) {
  if (!poly) return;
  if (polyRecording.poly == poly) polyRecording = PolyRecording{};
  DisposeHandle(reinterpret_cast<Handle>(poly));
}

void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv) {
  if (!poly || !*poly) return;
  MacPolygon& p = **poly;
  const int count = PolygonPointCount(poly);
  for (int i = 0; i < count; ++i) {
    p.polyPoints[i].h = SInt16(p.polyPoints[i].h + dh);
    p.polyPoints[i].v = SInt16(p.polyPoints[i].v + dv);
  }
  OffsetRect(&p.polyBBox, dh, dv);
}

int PolygonPointCount(PolyHandle poly) {
  if (!poly || !*poly) return 0;
  const Size held = GetHandleSize(reinterpret_cast<Handle>(poly));
  if (held < kPolygonHeaderSize) return 0;  // too short to hold even the size and bounds
  const Size stored = (Size((**poly).polySize) - kPolygonHeaderSize) / Size(sizeof(Point));
  const Size room = (held - kPolygonHeaderSize) / Size(sizeof(Point));
  // The smaller count wins: a polySize claiming 5 points in a handle with room for 3 gives 3, and
  // a polySize below the header gives 0.
  return int(std::max<Size>(0, std::min(stored, room)));
}
