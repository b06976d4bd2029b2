// Reshaping single objects by their point knobs: a line's ends, a polygon's points, a polygon's
// rotation and an arc's ends. The object's own records change only on release; a polygon is
// worked on in a copy, so that a copy that cannot be made leaves the object as it was.
#include "tools/objecttracking.h"

#include <algorithm>
#include <span>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/mapping.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/windowports.h"
#include "render/knobs.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tools/dragoutlines.h"
#include "tools/draggeometry.h"
#include "tools/simulatedmouse.h"
#include "values/geometry.h"

namespace {

constexpr SInt16 kRotationRadius = 2000;

bool samepoint(Point a, Point b) { return a.v == b.v && a.h == b.h; }

spot* spotat(Handle spots, SInt16 index) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return nullptr;
  return recordsof<spot>(spots) + index;
}

void drawline(Point a, Point b) {
  MoveTo(a.h, a.v);
  LineTo(b.h, b.v);
}

// The object's polygon copied, or null when it has no usable one or memory is short.
PolyHandle polygoncopy(const spot& s) {
  if (polygonpoints(s).empty()) return nullptr;
  Handle copy = s.data;
  return HandToHand(&copy) == noErr ? reinterpret_cast<PolyHandle>(copy) : nullptr;
}

// The object takes the new polygon (its old one goes) and its bounds, and is redrawn.
void storepolygon(Handle spots, SInt16 index, PolyHandle poly) {
  Rect olddrawn{};
  calcspot(spots, index, &olddrawn);
  setpolybounds(poly);
  spot& s = recordsof<spot>(spots)[index];
  DisposeHandle(s.data);
  s.data = reinterpret_cast<Handle>(poly);
  s.rect = (*poly)->polyBBox;
  redrawchanged(spots, index, olddrawn);
}

// Reduces an angle to 0 to 359.
SInt16 turn(int degrees) { return SInt16(((degrees % 360) + 360) % 360); }

}  // namespace

void movelineend(Handle spots, SInt16 index, Point, SInt16 knob) {
  const spot* s = spotat(spots, index);
  if (s == nullptr) return;
  const Point fixed = knob == 1 ? lineend(*s) : linestart(*s);
  Point moving = knob == 1 ? linestart(*s) : lineend(*s);
  drawhand(spots, index);
  drawline(fixed, moving);
  while (stilldown()) {
    Point sample{};
    getmouse(&sample);
    shiftpoint(fixed, &sample, 0);
    if (samepoint(sample, moving)) continue;
    drawline(fixed, moving);
    drawline(fixed, sample);
    moving = sample;
    showandpause();
  }
  drawline(fixed, moving);
  Rect olddrawn{};
  calcspot(spots, index, &olddrawn);
  spot& line = recordsof<spot>(spots)[index];
  setlineends(line, moving, fixed);
  Pt2Rect(moving, fixed, &line.rect);
  redrawchanged(spots, index, olddrawn);
}

void sizepoly(Handle spots, SInt16 index, Point, SInt16 point) {
  const spot* s = spotat(spots, index);
  if (s == nullptr || point < 0 || size_t(point) >= polygonpoints(*s).size()) return;
  PolyHandle poly = polygoncopy(*s);
  if (poly == nullptr) return;
  drawhand(spots, index);
  FramePoly(poly);
  Point sample = (*poly)->polyPoints[point];
  while (nextmove(&sample)) {
    FramePoly(poly);
    (*poly)->polyPoints[point] = sample;
    FramePoly(poly);
    QDFlushPortBuffer(CurrentPort(), nullptr);
  }
  FramePoly(poly);
  storepolygon(spots, index, poly);
}

void rotspot(Handle spots, SInt16 index, Point pt) {
  const spot* s = spotat(spots, index);
  if (s == nullptr) return;
  PolyHandle shown = polygoncopy(*s);
  if (shown == nullptr) return;
  const Rect box = (*shown)->polyBBox;
  const SInt16 cv = SInt16((box.top + box.bottom) / 2), ch = SInt16((box.left + box.right) / 2);
  const Rect square{SInt16(cv - kRotationRadius), SInt16(ch - kRotationRadius), SInt16(cv + kRotationRadius),
                    SInt16(ch + kRotationRadius)};
  SInt16 start = 0;
  PtToAngle(&square, pt, &start);
  drawhand(spots, index);
  FramePoly(shown);
  Point sample = pt;
  while (nextmove(&sample)) {
    SInt16 angle = 0;
    PtToAngle(&square, sample, &angle);
    // Always from the object's own polygon, so that rounding does not build up.
    PolyHandle rotated = rotatepoly(reinterpret_cast<PolyHandle>(recordsof<spot>(spots)[index].data), SInt16(angle - start));
    if (rotated == nullptr) continue;
    FramePoly(shown);
    DisposeHandle(reinterpret_cast<Handle>(shown));
    shown = rotated;
    FramePoly(shown);
    showandpause();
  }
  FramePoly(shown);
  storepolygon(spots, index, shown);
}

void shapearc(Handle spots, SInt16 index, Point pt, SInt16 knob) {
  const spot* s = spotat(spots, index);
  if (s == nullptr) return;
  const Rect oval = arcrect(*s);
  SInt16 a = turn(startangle(*s)), e = turn(startangle(*s) + arcangle(*s));
  // The arc's direction (clockwise 0, counter-clockwise 1) and length between samples.
  const auto lengthfor = [&](SInt16 d) { return SInt16(d == 0 ? (a < e ? e - a : e - a + 360) : (a < e ? a - e + 360 : a - e)); };
  SInt16 direction = 0;
  SInt16 length = lengthfor(direction);
  const auto frame = [&] { FrameArc(&oval, a, direction == 0 ? length : SInt16(-length)); };
  drawhand(spots, index);
  frame();
  Point sample = pt;
  while (nextmove(&sample)) {
    frame();
    SInt16 angle = 0;
    PtToAngle(&oval, sample, &angle);
    (knob == 1 ? a : e) = angle;
    SInt16 next = lengthfor(direction);
    // The moving end passed the other end: the arc turns round instead of growing nearly full.
    if (std::abs(next - length) > 90) {
      direction = SInt16(1 - direction);
      next = lengthfor(direction);
    }
    length = next;
    frame();
    showandpause();
  }
  frame();
  int extent = direction == 0 ? length : -length;
  int first = a;
  if (extent < 0) {
    first += extent;
    extent = -extent;
  }
  if (extent > 359) extent = 360;
  Rect olddrawn{};
  calcspot(spots, index, &olddrawn);
  spot& arc = recordsof<spot>(spots)[index];
  setarcangles(arc, turn(first), SInt16(extent));
  arcbounds(&oval, startangle(arc), arcangle(arc), &arc.rect);
  redrawchanged(spots, index, olddrawn);
}
