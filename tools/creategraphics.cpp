// The drawing tools and lastcreate: rubber bands of rectangles, lines and quarter arcs, polygons
// clicked vertex by vertex, freehand curves, and the new graphic's record from the drawing
// settings.
#include "tools/creategraphics.h"

#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "properties/spotpatterns.h"
#include "render/controlparking.h"
#include "render/redraw.h"
#include "render/rendererdispatch.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "store/duplicates.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "tools/draggeometry.h"
#include "tools/newpolygon.h"
#include "tools/rubberband.h"
#include "tools/simulatedmouse.h"
#include "tools/spotremoval.h"
#include "tools/toolmessages.h"
#include "values/guardedalloc.h"

namespace {

constexpr SInt16 kSlider = 209, kDisclosure = 212, kScrollBar = 213, kProgressBar = 214, kRelevanceBar = 216,
                 kLittleArrows = 217, kDisclosureTriangle = 219;
constexpr UInt32 kFirstId = 100;
constexpr UInt32 kGraphicFlags = 0x8000001;
constexpr UInt32 kControlDefaults = 0x200000, kOnContainer = 0x1000000;
constexpr SInt16 kCornerSize = 15, kQuarter = 90;
constexpr Size kShapeMemory = 1000, kPolygonMemory = 32767;
constexpr SInt16 kPatternCopy = 8;
// Colour-table indexes of a new graphic's fill until the fill colours are chosen: white inside.
constexpr UInt8 kWhite = 0, kBlack = 255;

// Anything other than round rectangle and oval becomes a rectangle here and in frameshape, so the
// rubber band and the finished object agree even for an unlisted shape code.
SInt16 shapetype(SInt16 shape) {
  switch (shape) {
    case shaperoundrect: return styleroundrect;
    case shapeoval: return styleoval;
    default: return stylerectangle;
  }
}

// Pt2Rect sorts the corners, so a drag up or to the left still gives an ordered rectangle. The
// direction of the drag is lost in the result.
Rect span(Point a, Point b) {
  Rect r{};
  Pt2Rect(a, b, &r);
  return r;
}

void frameshape(SInt16 shape, const Rect& r) {
  switch (shape) {
    case shaperoundrect: FrameRoundRect(&r, kCornerSize, kCornerSize); return;
    case shapeoval: FrameOval(&r); return;
    default: FrameRect(&r); return;
  }
}

// The quarter arc from the press point to the sample: its ellipse and start angle.
struct quarterarc {
  Rect ellipse;
  SInt16 start;
};

// Builds the full ellipse by doubling the dragged rectangle away from the quarter that shows. With
// the press at h 100, v 100 and the sample at h 160, v 140, the rectangle is 60 by 40; bottom
// grows to 180 and left to 40, so the ellipse spans h 40 to 160 and v 100 to 180. QuickDraw counts
// angles clockwise from 12 o'clock, so start 0 sweeps from the press point to the sample. Dragging
// upward puts the press point at the bottom of the ellipse instead.
quarterarc arcfor(Point press, Point sample) {
  const Rect r = shiftspan(press, sample);
  const SInt16 w = SInt16(r.right - r.left), h = SInt16(r.bottom - r.top);
  const bool right = sample.h >= press.h, down = sample.v >= press.v;
  quarterarc a{r, 0};
  if (down) a.ellipse.bottom = SInt16(a.ellipse.bottom + h);
  else a.ellipse.top = SInt16(a.ellipse.top - h);
  if (right) a.ellipse.left = SInt16(a.ellipse.left - w);
  else a.ellipse.right = SInt16(a.ellipse.right + w);
  a.start = right ? (down ? 0 : 90) : (down ? 270 : 180);
  return a;
}

void line(Point from, Point to) {
  MoveTo(from.h, from.v);
  LineTo(to.h, to.v);
}

// A polygon's end: the points must span an area; the box is invalidated so the trail goes.
PolyHandle finishpolygon(PolyHandle poly, SInt32* err) {
  // A copy, because it is still read after the polygon may have been disposed. A polygon whose
  // points all lie on one horizontal or vertical line is refused; its handle is released here, so
  // the caller has nothing left to free.
  const Rect box = (*poly)->polyBBox;
  if (box.bottom <= box.top || box.right <= box.left) {
    DisposeHandle(reinterpret_cast<Handle>(poly));
    *err = kNoPolygon;
    return nullptr;
  }
  if (WindowRef window = GetWindowFromPort(CurrentPort())) InvalWindowRect(window, &box);
  return poly;
}

// The box is lopsided and its edges count as near: with b at 100, before 6 and after 5, a passes
// from 94 to 105 on each axis. Swapping a and b therefore changes the result.
bool nearpoint(Point a, Point b, SInt16 before, SInt16 after) {
  return a.v >= b.v - before && a.v <= b.v + after && a.h >= b.h - before && a.h <= b.h + after;
}

// The rubber line from the last vertex, horizontal or vertical by its larger part with shift.
Point rubberend(Point from, Point mouse) {
  if (!shiftheld()) return mouse;
  if (std::abs(mouse.h - from.h) > std::abs(mouse.v - from.v)) mouse.v = from.v;
  else mouse.h = from.h;
  return mouse;
}

// Follows the mouse from the last vertex until the next press: its point and time.
EventRecord nextvertex(Point from) {
  Point shown = from;
  // Keeps the first pass from erasing a line that was not yet drawn, which under exclusive-or
  // would leave a mark.
  bool drawn = false;
  auto follow = [&] {
    Point mouse{};
    GetMouse(&mouse);
    const Point end = rubberend(from, mouse);
    if (drawn && end.v == shown.v && end.h == shown.h) return;
    if (drawn) line(from, shown);
    line(from, end);
    shown = end;
    drawn = true;
    QDFlushPortBuffer(CurrentPort(), nullptr);
    Delay(2, nullptr);
  };
  while (StillDown()) follow();
  EventRecord press{};
  while (!GetNextEvent(mDownMask, &press)) follow();
  // Takes the last band away, so the caller can draw the segment that really belongs to the
  // polygon.
  if (drawn) line(from, shown);
  // Events carry global coordinates, while GetMouse and the polygon's points are local to the
  // port.
  GlobalToLocal(&press.where);
  return press;
}

// The real mouse's polygon: vertex clicks until one near the first point or a double click.
bool clickvertices(PolyHandle poly, SInt16 close) {
  const Point first = firstpolygonpoint(poly);
  Point last = first;
  while (polygonhasroom(poly)) {
    const EventRecord press = nextvertex(last);
    if (nearpoint(press.where, first, 6, 5)) {
      line(last, first);
      return appendpoint(poly, first);
    }
    // The first press of the double click has already been added as a vertex, so the second adds
    // no point of its own.
    if (dclick(press.where, press.when)) {
      if (close) line(last, first);
      return !close || appendpoint(poly, first);
    }
    line(last, press.where);
    if (!appendpoint(poly, press.where)) return false;
    last = press.where;
  }
  return true;
}

// A scripted click gives the press point alone; a scripted drag its start and finish.
bool scriptedvertices(PolyHandle poly, SInt16 close) {
  if (mousesim.sender != senderdrag) return true;
  if (!appendpoint(poly, mousesim.finishpt)) return false;
  return !close || appendpoint(poly, firstpolygonpoint(poly));
}

// When the list could not grow, the record was not stored and its data handle still belongs to
// this side. After kMadeNothing the handle is left alone, since the record had already entered the
// list and squashutil took it out.
SInt32 addgraphic(Handle spots, spot& record) {
  const SInt32 result = lastcreate(spots, record);
  if (result == kErrNoMemory && record.data) DisposeHandle(record.data);
  return result;
}

// Works on the record already in the list and overrides what newgraphic or the caller put into its
// patterns. Value and maximum start at 50 of 100 for the ranged controls; the disclosure kinds get
// a maximum of 1.
void controldefaults(spot& s) {
  s.fillpattern.fill(0);
  s.penpattern.fill(0);
  s.flags |= kControlDefaults;
  switch (s.type) {
    case kSlider:
      setspotcontrolvalue(s, 50);
      setspotcontrolmaximum(s, 100);
      setspottickcount(s, 5);
      return;
    case kDisclosure:
    case kDisclosureTriangle: setspotcontrolmaximum(s, 1); return;
    case kScrollBar:
    case kProgressBar:
    case kRelevanceBar:
    case kLittleArrows:
      setspotcontrolvalue(s, 50);
      setspotcontrolmaximum(s, 100);
      return;
    default: return;
  }
}

}  // namespace

// Gaps are not filled and ids below 100 have no influence: a list holding 7, 100 and 104 gives
// 105, and an empty list gives 100.
UInt32 newspotid(Handle spots) {
  UInt32 id = kFirstId;
  for (long i = 0; i < countof<spot>(spots); ++i)
    if (const UInt32 held = recordsof<spot>(spots)[i].id; held >= id) id = held + 1;
  return id;
}

spot newgraphic(Handle spots, SInt16 type, const Rect& r) {
  spot s{};
  // Must come first, since the assignments below replace some of these defaults.
  defaultspot(s);
  const paintsettings& paint = mainglobals.paint;
  s.type = type;
  s.spotclass = classgraphic;
  s.hilite = type == styleline ? 3 : 1;
  s.id = newspotid(spots);
  s.flags = kGraphicFlags;
  s.rect = r;
  s.display[displayshowfill] = UInt8(paint.filled);
  s.display[displayshowpen] = UInt8(paint.showpen);
  s.display[displayfillfore] = paint.fillchosen ? UInt8(paint.fillfore) : kWhite;
  s.display[displaypenfore] = UInt8(paint.penfore);
  s.display[displayfillback] = paint.fillchosen ? UInt8(paint.fillback) : kBlack;
  s.display[displaypenback] = UInt8(paint.penback);
  // Shared by both lookups, but copied only after a successful one. If patternat finds nothing,
  // the record keeps the pattern from defaultspot.
  Pattern pattern{};
  if (patternat(mainglobals.current.projectrecord, paint.fillpat, &pattern))
    std::memcpy(s.fillpattern.data(), &pattern, sizeof pattern);
  if (patternat(mainglobals.current.projectrecord, paint.penpat, &pattern))
    std::memcpy(s.penpattern.data(), &pattern, sizeof pattern);
  s.penwidth = paint.penwidth;
  s.penheight = paint.penheight;
  return s;
}

// Takes the data handle over into the list on success. The record is appended and drawn before its
// size is tested, so an empty object briefly exists and is then removed.
SInt32 lastcreate(Handle spots, const spot& record) {
  // Drops presses and releases left over from the tracking, which would otherwise be handled as
  // new clicks.
  FlushEvents(mDownMask | mUpMask, 0);
  const long count = countof<spot>(spots);
  if (!guardedsethandlesize(spots, Size(count + 1) * Size(sizeof(spot)))) return kErrNoMemory;
  // Taken after the resize, because growing a handle may move its block.
  spot& s = recordsof<spot>(spots)[count];
  s = record;
  const SInt16 index = SInt16(count);
  if (s.spotclass == classbutton && themebuttonstyle(s.type)) {
    controldefaults(s);
    // spotparent receives pointers to both variables and may change them, so they are copies, and
    // the flag is set through the original list and index.
    Handle list = spots;
    SInt16 container = index;
    if (spotparent(&list, &container)) recordsof<spot>(spots)[index].flags |= kOnContainer;
  }
  invalspot(spots, index);
  drawinval();
  const Rect r = recordsof<spot>(spots)[index].rect;
  if (r.right - r.left <= 0 && r.bottom - r.top <= 0) {
    squashutil(spots, index);
    return kMadeNothing;
  }
  return 0;
}

SInt32 createdrawrect(Handle spots, Point press, SInt16 shape) {
  if (nomemory(kShapeMemory)) return kErrNoMemory;
  const Rect r = rubberband<Rect>([&](Point sample) { return shiftspan(press, sample); },
                                  [&](const Rect& band) { frameshape(shape, band); });
  spot s = newgraphic(spots, shapetype(shape), r);
  // Graphics reuse the text fields for shape numbers. This is the same 15 that frameshape draws
  // the band's corners with, so the two must change together.
  s.textfont = s.textsize = kCornerSize;
  return addgraphic(spots, s);
}

SInt32 createdrawline(Handle spots, Point press, SInt16 constrained) {
  if (nomemory(kShapeMemory)) return kErrNoMemory;
  const Point end = rubberband<Point>(
      [&](Point sample) {
        shiftpoint(press, &sample, constrained);
        return sample;
      },
      [&](const Point& to) { line(press, to); });
  spot s = newgraphic(spots, styleline, span(press, end));
  // The rectangle alone cannot tell a rising line from a falling one, so setlineends also records
  // the real ends.
  setlineends(s, press, end);
  return addgraphic(spots, s);
}

SInt32 createdrawarc(Handle spots, Point press) {
  if (nomemory(kShapeMemory)) return kErrNoMemory;
  // The band carries the start angle along with the ellipse, because the angle changes when the
  // mouse crosses the press point.
  const quarterarc a = rubberband<quarterarc>(
      [&](Point sample) { return arcfor(press, sample); },
      [&](const quarterarc& band) { FrameArc(&band.ellipse, band.start, kQuarter); });
  Rect bounds{};
  // The object's rectangle comes from the visible quarter, while setarcrect keeps the whole
  // ellipse. displayspot needs both to map the arc into another rectangle.
  arcbounds(&a.ellipse, a.start, kQuarter, &bounds);
  spot s = newgraphic(spots, stylearc, bounds);
  s.textfont = a.start;
  s.textsize = kQuarter;
  setarcrect(s, a.ellipse);
  return addgraphic(spots, s);
}

// Test the returned pointer, not *err: the memory code is stored at the start and stays there even
// on success. Only finishpolygon replaces it, with 66.
PolyHandle linepoly(Point press, SInt16 close, SInt32* err) {
  *err = kErrNoMemory;
  PolyHandle poly = startpolygon(press);
  if (poly == nullptr) return nullptr;
  PenState pen{};
  GetPenState(&pen);
  // Paired with HidePen below. Pen visibility is not part of PenState, so restoring the state
  // would not undo it.
  ShowPen();
  const bool whole = mousesim.sender == senderreal ? clickvertices(poly, close) : scriptedvertices(poly, close);
  SetPenState(&pen);
  HidePen();
  // Only this click's mouse events go; typed keys stay queued.
  FlushEvents(mDownMask | mUpMask, 0);
  // A failed append discards the polygon only if MemError also reports an error. Otherwise the
  // points collected so far go on to finishpolygon.
  if (!whole && MemError() != noErr) {
    DisposeHandle(reinterpret_cast<Handle>(poly));
    return nullptr;
  }
  return finishpolygon(poly, err);
}

SInt32 createdrawpoly(Handle spots, Point press) {
  if (nomemory(kPolygonMemory)) return kErrNoMemory;
  SInt32 err = 0;
  // The filled setting decides whether a double click closes the outline.
  PolyHandle poly = linepoly(press, SInt16(mainglobals.paint.filled), &err);
  if (poly == nullptr) return err;
  spot s = newgraphic(spots, stylepolygon, (*poly)->polyBBox);
  // From here the record owns the polygon, and addgraphic frees it if the list cannot grow.
  s.data = reinterpret_cast<Handle>(poly);
  return addgraphic(spots, s);
}

SInt32 createdrawfree(Handle spots, Point press) {
  if (nomemory(kPolygonMemory)) return kErrNoMemory;
  PolyHandle poly = startpolygon(press);
  if (poly == nullptr) return kErrNoMemory;
  // Copy mode makes each segment stay on screen as the trail; nothing here draws a line twice to
  // erase it.
  PenMode(kPatternCopy);
  Point last = press;
  bool whole = true;
  while (whole && stilldown() && polygonhasroom(poly)) {
    Point sample{};
    getmouse(&sample);
    // Thins the curve: a sample counts once it leaves a small box around the last kept point.
    // Moving 4 pixels right or 3 left is still too near, 5 right or 4 left is kept.
    if (nearpoint(last, sample, 4, 3)) continue;
    line(last, sample);
    whole = appendpoint(poly, sample);
    last = sample;
    showandpause();
  }
  // A filled curve is closed back to the press point, if there is room for one more point. Unlike
  // linepoly, this tool does not call finishpolygon, so a perfectly level stroke is kept.
  if (whole && mainglobals.paint.filled && polygonhasroom(poly)) {
    line(last, press);
    whole = appendpoint(poly, press);
  }
  if (!whole && MemError() != noErr) {
    DisposeHandle(reinterpret_cast<Handle>(poly));
    return kErrNoMemory;
  }
  spot s = newgraphic(spots, stylepolygon, (*poly)->polyBBox);
  s.data = reinterpret_cast<Handle>(poly);
  return addgraphic(spots, s);
}
