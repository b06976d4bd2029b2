// The paint tools that follow the mouse with a shape: line, rectangle, round rectangle and oval
// (the image before the shape is kept in the scratch copy, so only the last shape stays), and
// the click-by-click polygon.
#include "tools/painttools.h"

#include <cstddef>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "tools/draggeometry.h"
#include "tools/paintopen.h"
#include "tools/paintpixels.h"
#include "tools/simulatedmouse.h"

namespace {

constexpr SInt16 kCornerOval = 15;
constexpr SInt16 kCloseDistance = 6;
constexpr UInt32 kRubberPause = 2;
constexpr long kPolygonLimit = 32767;

bool same(Point a, Point b) { return a.v == b.v && a.h == b.h; }

// The rectangles spanned by the anchor with both points, grown by the pen.
Rect rubberarea(Point anchor, Point a, Point b, SInt16 left, SInt16 top) {
  Rect ra, rb;
  Pt2Rect(anchor, a, &ra);
  Pt2Rect(anchor, b, &rb);
  UnionRect(&ra, &rb, &ra);
  const paintsettings& p = mainglobals.paint;
  ra.left = SInt16(ra.left - left);
  ra.top = SInt16(ra.top - top);
  ra.right = SInt16(ra.right + p.penwidth);
  ra.bottom = SInt16(ra.bottom + p.penheight);
  return ra;
}

// The image back as it was, then a pen line from a to b.
void rubberline(Point a, Point b) {
  restorescratch();
  portup(mainglobals.paintport);
  pencolorup();
  MoveTo(a.h, a.v);
  LineTo(b.h, b.v);
  portup(mainglobals.paintport);
}

void drawshape(SInt16 kind, const Rect& r, bool paint) {
  switch (kind) {
    case roundrectshape:
      paint ? PaintRoundRect(&r, kCornerOval, kCornerOval) : FrameRoundRect(&r, kCornerOval, kCornerOval);
      return;
    case ovalshape: paint ? PaintOval(&r) : FrameOval(&r); return;
    default: paint ? PaintRect(&r) : FrameRect(&r); return;
  }
}

bool nearstart(Point start, Point p) {
  return start.v - kCloseDistance <= p.v && p.v < start.v + kCloseDistance && start.h - kCloseDistance <= p.h &&
         p.h < start.h + kCloseDistance;
}

// Follows the pointer with the rubber line from the vertex until the next press: for the real
// mouse while the button stays down and then until a press is queued (a quick click can come and
// go between two looks at the button), which ends at the press's point; a script's click or drag
// hands out its points and ends.
Point trackvertex(Point vertex, Point last) {
  const bool real = mousesim.sender == senderreal;
  const auto follow = [&](Point p) {
    shiftpoint(vertex, &p, 0);
    if (same(p, last)) return;
    rubberline(vertex, p);
    const Rect area = rubberarea(vertex, p, last, 0, 0);
    showpaintarea(&area);
    last = p;
  };
  if (!real) {
    do follow(paintpointer());
    while (stilldown());
    return last;
  }
  // Between presses the line follows the pointer itself, not the steps of a press.
  const auto pointer = [] {
    paintwindowup();
    Point p{};
    GetMouse(&p);
    return p;
  };
  while (Button()) follow(pointer());
  EventRecord press{};
  while (!GetNextEvent(mDownMask, &press)) {
    follow(pointer());
    Delay(kRubberPause, nullptr);
  }
  paintpointer();  // the window's port current for its coordinates
  GlobalToLocal(&press.where);
  follow(press.where);
  return last;
}

void finishpolygon(const std::vector<Point>& vertices, bool closed) {
  portup(mainglobals.paintport);
  PolyHandle poly = OpenPoly();
  MoveTo(vertices.front().h, vertices.front().v);
  for (std::size_t i = 1; i < vertices.size(); ++i) LineTo(vertices[i].h, vertices[i].v);
  if (closed) LineTo(vertices.front().h, vertices.front().v);
  ClosePoly();
  if (mainglobals.paint.filled) {
    fillcolorup();
    PaintPoly(poly);
  }
  pencolorup();
  FramePoly(poly);
  KillPoly(poly);
  portup(mainglobals.paintport);
  showpaintarea(&mainglobals.paintrect);
}

}  // namespace

SInt32 genericline(Handle spots, Point pt) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result) || !mainglobals.paint.showpen) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  savescratch();
  Point last = pt;
  do {
    Point p = paintpointer();
    shiftpoint(pt, &p, 0);
    if (!same(p, last)) {
      rubberline(pt, p);
      const Rect area = rubberarea(pt, p, last, g.paint.penwidth, g.paint.penheight);
      showpaintarea(&area);
      last = p;
    }
  } while (stilldown());
  portup(g.paintport);
  return 0;
}

SInt32 genericrect(Handle spots, Point pt, SInt16 kind) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result)) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  savescratch();
  Rect previous{pt.v, pt.h, pt.v, pt.h};
  do {
    Point p = paintpointer();
    Rect r = shiftspan(pt, p);
    if (!EqualRect(&r, &previous)) {
      restorescratch();
      portup(g.paintport);
      if (g.paint.filled) {
        fillcolorup();
        drawshape(kind, r, true);
      }
      if (g.paint.showpen) {
        pencolorup();
        drawshape(kind, r, false);
      }
      portup(g.paintport);
      Rect shown;
      UnionRect(&r, &previous, &shown);
      showpaintarea(&shown);
      previous = r;
    }
  } while (stilldown());
  portup(g.paintport);
  return 0;
}

SInt32 genericpoly(Handle spots, Point pt) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result) || !mainglobals.paint.showpen) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  savescratch();
  std::vector<Point> vertices{pt};
  bool closed = false;
  Point last = pt;
  for (;;) {
    last = trackvertex(vertices.back(), last);
    if (nearstart(pt, last)) {
      restorescratch();
      closed = true;
      break;
    }
    if (mousesim.sender != senderreal || dclick(last, TickCount())) {
      if (mousesim.sender != senderreal && !same(last, vertices.back())) vertices.push_back(last);
      closed = g.paint.filled != 0;
      break;
    }
    if (long(kPolygonHeaderSize) + 4 * long(vertices.size() + 2) > kPolygonLimit) break;
    savescratch();
    vertices.push_back(last);
  }
  restorescratch();
  finishpolygon(vertices, closed);
  if (mousesim.sender == senderreal) FlushEvents(everyEvent, 0);
  return 0;
}
