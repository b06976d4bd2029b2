// The lasso and select tools: a click inside the current selection drags it (lifting it out of
// the image, or with option leaving a copy, with option and command a trail of copies), any
// other click makes a new selection. Modifiers are those of the mouse-down.
#include <cstring>
#include <vector>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "tools/draggeometry.h"
#include "tools/dragoutlines.h"
#include "tools/paintants.h"
#include "tools/paintopen.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"
#include "tools/simulatedmouse.h"

namespace {

constexpr long kPolygonLimit = 32767;

bool held(UInt16 key) { return (mainglobals.theevent.modifiers & key) != 0; }

// The selection's pixels at from stamped into the paint image at to: through the mask for a
// lasso, the whole rectangle otherwise.
void stamp(const Rect& from, const Rect& to, bool lasso) {
  const globalrecord& g = mainglobals;
  inworld in(g.paintport);
  if (lasso)
    CopyMask(bitsof(g.selectionport), bitsof(g.maskworld), bitsof(g.paintport), &from, &from, &to);
  else
    CopyBits(bitsof(g.selectionport), bitsof(g.paintport), &from, &to, srcCopy, nullptr);
}

// The starting rectangle moved with the pointer (shift locking the axis) and kept inside the
// paint rectangle at its size.
Rect followpointer(const Rect& start, Point anchor, SInt16* direction) {
  Point p = paintpointer();
  constrain(direction, anchor, &p);
  Rect r = start;
  OffsetRect(&r, SInt16(p.h - anchor.h), SInt16(p.v - anchor.v));
  const Rect& paint = mainglobals.paintrect;
  if (r.top < paint.top) OffsetRect(&r, 0, SInt16(paint.top - r.top));
  if (r.left < paint.left) OffsetRect(&r, SInt16(paint.left - r.left), 0);
  if (r.bottom > paint.bottom) OffsetRect(&r, 0, SInt16(paint.bottom - r.bottom));
  if (r.right > paint.right) OffsetRect(&r, SInt16(paint.right - r.right), 0);
  return r;
}

// The selection image, and for a lasso the mask, follow the selection from start to now.
void scrollselection(const Rect& start, const Rect& now, bool lasso) {
  const globalrecord& g = mainglobals;
  const SInt16 dh = SInt16(now.left - start.left), dv = SInt16(now.top - start.top);
  if (!dh && !dv) return;
  {
    inworld in(g.selectionport);
    ScrollRect(&g.paintrect, dh, dv, nullptr);
  }
  if (lasso) {
    inworld in(g.maskworld);
    ScrollRect(&g.paintrect, dh, dv, nullptr);
  }
}

// Dragging the selection: before the first move it is lifted out of the image (with option a
// copy stays; a selection already floating leaves a copy with option).
void dragselection(Point anchor, bool lasso) {
  globalrecord& g = mainglobals;
  const Rect start = g.selectionrect;
  const bool option = held(optionKey), trail = option && held(cmdKey);
  if (g.inplaceselect) {
    g.inplaceselect = 0;
    if (!option) whiten(g.paintimage, start, lasso);
  } else if (option) {
    stamp(start, start, lasso);
  }
  SInt16 direction = lockundecided;
  Rect previous = start;
  bool first = true;
  do {
    const Rect r = followpointer(start, anchor, &direction);
    if (!first && EqualRect(&r, &previous)) continue;
    if (trail) stamp(start, r, lasso);
    if (lasso) {
      // The image with the lasso's pixels at their new place, composed in the scratch copy.
      savescratch();
      {
        inworld in(g.scratchport);
        CopyMask(bitsof(g.selectionport), bitsof(g.maskworld), bitsof(g.scratchport), &start, &start, &r);
      }
      Rect both;
      UnionRect(&previous, &r, &both);
      showfrom(g.scratchport, both);
    } else if (!first) {
      showfrom(g.paintport, previous);
      showfrom(g.selectionport, start, r);
    }
    previous = r;
    first = false;
  } while (stilldown());
  scrollselection(start, previous, lasso);
  g.selectionrect = previous;
  if (lasso) redrawpaint();
  g.paintchanged = 1;
}

// The selection image takes the paint image's pixels under the mask within r, the rest 0.
void takeselected(const Rect& r) {
  const globalrecord& g = mainglobals;
  std::memset(*g.selectionimage, 0, size_t(g.paintimagesize));
  inworld in(g.selectionport);
  CopyMask(bitsof(g.paintport), bitsof(g.maskworld), bitsof(g.selectionport), &r, &r, &r);
}

// The selection shrinks to the nonwhite pixels of the selection image.
void shrinktoshapes() {
  globalrecord& g = mainglobals;
  bounder(g.selectionimage, &g.paintrect, 1, &g.selectionrect);
}

// The pointer's path from the click until release, drawn on the window, at most as many points as
// a polygon holds.
std::vector<Point> tracklasso(Point pt) {
  std::vector<Point> points{pt};
  GrafPort* window = paintwindowup();
  RgnHandle clip = NewRgn();
  if (window) {
    GetClip(clip);
    PenNormal();
    ClipRect(&mainglobals.paintrect);
    MoveTo(pt.h, pt.v);
  }
  constexpr long kMaxPoints = (kPolygonLimit - kPolygonHeaderSize) / long(sizeof(Point)) - 1;
  do {
    const Point p = paintpointer();
    const Point last = points.back();
    if ((p.h == last.h && p.v == last.v) || long(points.size()) >= kMaxPoints) continue;
    if (window) {
      LineTo(p.h, p.v);
      QDFlushPortBuffer(window, nullptr);
    }
    points.push_back(p);
  } while (stilldown());
  if (window) {
    LineTo(pt.h, pt.v);
    SetClip(clip);
  }
  DisposeRgn(clip);
  return points;
}

// The mask world becomes the closed path, filled and framed; answers the path's bounds.
Rect masklasso(const std::vector<Point>& points) {
  inworld in(mainglobals.maskworld);
  EraseRect(&mainglobals.paintrect);
  PolyHandle poly = OpenPoly();
  MoveTo(points.front().h, points.front().v);
  for (const Point p : points) LineTo(p.h, p.v);
  LineTo(points.front().h, points.front().v);
  ClosePoly();
  PaintPoly(poly);
  FramePoly(poly);
  Rect bounds = (**poly).polyBBox;
  KillPoly(poly);
  // The frame's pen covers the pixels right of and below the points of the right and bottom edges.
  ++bounds.right;
  ++bounds.bottom;
  return bounds;
}

SInt32 newlasso(Handle spots, Point pt) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result)) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  const std::vector<Point> points = tracklasso(pt);
  const Rect bounds = masklasso(points);
  Rect candidate;
  if (points.size() < 2 || !SectRect(&bounds, &g.paintrect, &candidate)) {
    redrawpaint();
    return 0;
  }
  g.selectionrect = candidate;
  takeselected(candidate);
  if (allzero(g.selectionimage)) {
    redrawpaint();
    return 0;
  }
  if (!held(optionKey)) {
    if (held(cmdKey)) {
      inworld in(g.maskworld);
      CopyBits(bitsof(g.selectionport), bitsof(g.maskworld), &g.paintrect, &g.paintrect, srcCopy, nullptr);
    } else {
      shrinkmask();
    }
    shrinktoshapes();
  }
  g.lassoon = g.inplaceselect = 1;
  redrawpaint();
  return 0;
}

// Drags out the rectangle, its ants marching at every pass: the rectangle within the paint area.
Rect trackframe(Point pt) {
  Rect previous{pt.v, pt.h, pt.v, pt.h};
  do {
    const Point p = paintpointer();
    Rect r = shiftspan(pt, p);
    if (!SectRect(&r, &mainglobals.paintrect, &r)) r = Rect{pt.v, pt.h, pt.v, pt.h};
    frameants(previous);
    advanceants();
    frameants(r);
    showandpause();
    previous = r;
  } while (stilldown());
  return previous;
}

SInt32 newselection(Handle spots, Point pt) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result)) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  const Rect r = trackframe(pt);
  if (EmptyRect(&r)) {
    redrawpaint();
    return 0;
  }
  g.selectionrect = r;
  {
    inworld in(g.maskworld);
    EraseRect(&g.paintrect);
    PaintRect(&r);
  }
  takeselected(r);
  const bool option = held(optionKey), command = held(cmdKey);
  if (option || command) {
    if (allzero(g.selectionimage)) {
      redrawpaint();
      return 0;
    }
    if (option) shrinkmask();
    shrinktoshapes();
  }
  (option ? g.lassoon : g.rectselecton) = 1;
  g.inplaceselect = 1;
  redrawpaint();
  return 0;
}

}  // namespace

SInt32 dolasso(Handle spots, Point pt) {
  if (ptinlasso(spots, pt)) {
    dragselection(pt, true);
    return 0;
  }
  return newlasso(spots, pt);
}

SInt32 doselect(Handle spots, Point pt) {
  const globalrecord& g = mainglobals;
  if (g.paintindex >= 0 && g.paintport && spots == g.paintspots && g.rectselecton && PtInRect(pt, &g.selectionrect)) {
    dragselection(pt, false);
    return 0;
  }
  return newselection(spots, pt);
}
