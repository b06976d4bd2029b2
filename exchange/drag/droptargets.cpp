// Drop-target shape tests and searches.
#include "exchange/drag/droptargets.h"

#include "exchange/drag/dragstate.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "shell/globals.h"
#include "platform/gui/windowports.h"
#include "render/outlines.h"
#include "textengine/txgeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>

namespace {

// Decides whether the point of a drag lies on an object that can take what is dragged. A shape
// test first checks visibility and the object's rectangle grown by two pixels, then picks a test
// by the object's type; a group sends the point back through the same entry for its members. The
// three drop searches convert a global point through the current port, so that port has to be the
// target window's. Each search clears gTargetObj first and fills it on success, and the two that
// walk object lists take them from gTargetDesk.
enum : SInt16 {
  rectangle = 100, roundrect = 101, oval = 102, line = 103, polygon = 104, bitmap = 105, textgraphic = 106,
  arc = 107, group = 108, roundrectbutton = 201, polygonbutton = 202, roundbutton = 207,
};
enum : UInt32 {
  flagvisible = 0x1, flaglocktext = 0x8, flagallowdrop = 0x20000, flagallowobjects = 0x4000000,
};
constexpr UInt8 kReadOnlyField = 4;

// Negative insets grow the rectangle, so edges at 10 and 20 become 8 and 22. The rectangle is
// passed by value and the object's own stays as it was.
Rect outset(Rect r) {
  InsetRect(&r, -2, -2);
  return r;
}

// Takes over the region: it is disposed here, so a caller must not use or dispose it again.
bool inregion(RgnHandle region, Point p) {
  const bool in = PtInRgn(p, region);
  DisposeRgn(region);
  return in;
}

// Inside the ellipse of radii (rx, ry) around (cx, cy), measured at the pixel's centre.
bool inellipse(double cx, double cy, double rx, double ry, Point p) {
  // A flat oval has no inside, and the check also keeps the divisions below from dividing by zero.
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (p.h + 0.5 - cx) / rx, dy = (p.v + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

bool inoval(const Rect& r, Point p) {
  if (!PtInRect(p, &r)) return false;
  return inellipse((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, (r.right - r.left) / 2.0,
                   (r.bottom - r.top) / 2.0, p);
}

// Inside the rectangle with corners rounded by ovals of the width and height.
bool inroundrect(const Rect& r, SInt16 width, SInt16 height, Point p) {
  if (!PtInRect(p, &r)) return false;
  // The corner ovals can't be larger than the rectangle itself. A width of 40 on a rectangle 30
  // wide is cut to 30, giving a horizontal radius of 15.
  const double rx = std::min(width, SInt16(r.right - r.left)) / 2.0, ry = std::min(height, SInt16(r.bottom - r.top)) / 2.0;
  if (rx <= 0 || ry <= 0) return true;
  const double x = p.h + 0.5, y = p.v + 0.5;
  // Clamps the point into the inner rectangle formed by the centres of the corner ovals. If either
  // coordinate is unchanged, the point lies in the straight middle bands and is inside; otherwise
  // (cx, cy) is the centre of the nearest corner's oval.
  const double cx = x < r.left + rx ? r.left + rx : x > r.right - rx ? r.right - rx : x;
  const double cy = y < r.top + ry ? r.top + ry : y > r.bottom - ry ? r.bottom - ry : y;
  if (cx == x || cy == y) return true;
  return inellipse(cx, cy, rx, ry, p);
}

// Inside the region the object's points trace.
bool inpolygon(const spot& s, Point p) {
  if (!s.data) return false;
  // getrgnfromspot takes a pointer to a record it may write, so it gets a copy and the caller's
  // const record stays untouched.
  spot copy = s;
  RgnHandle region = nullptr;
  getrgnfromspot(&copy, &region);
  return region && inregion(region, p);
}

// Within the tolerance of the segment from a to b.
bool nearsegment(Point a, Point b, Point p, SInt32 tolerance) {
  const double ax = a.h, ay = a.v, bx = b.h, by = b.v, px = p.h, py = p.v;
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  // t is the point's projection along the segment, 0 at a and 1 at b. Clamping it measures points
  // beyond an end from that end, and a segment of zero length keeps t at 0, which makes it a
  // single point.
  double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double cx = ax + t * dx - px, cy = ay + t * dy - py;
  return cx * cx + cy * cy <= double(tolerance) * tolerance;
}

// Half the summed pen sizes plus two pixels of slack: a 1 by 1 pen gives 3, a 4 by 4 pen gives 6.
SInt32 linetolerance(const spot& s) { return (s.penwidth + s.penheight) / 2 + 2; }

// The points of a polygon's point list: a 16-bit byte size, an 8-byte frame, then 4-byte points.
std::vector<Point> polygonpoints(Handle points) {
  std::vector<Point> out;
  if (!points || !*points || GetHandleSize(points) < 10) return out;
  const auto* bytes = reinterpret_cast<const UInt8*>(*points);
  const SInt32 stored = getbe16(bytes);
  // The stored size is capped by the handle's real size so that no read passes the block's end. A
  // size of 26 gives (26 - 10) / 4 = 4 points; a stored size below 10 gives no positive count and
  // the loop does not run.
  const SInt32 n = (std::min<SInt32>(stored, SInt32(GetHandleSize(points))) - 10) / 4;
  for (SInt32 i = 0; i < n; ++i)
    out.push_back(Point{SInt16(getbe16(bytes + 10 + 4 * i)), SInt16(getbe16(bytes + 12 + 4 * i))});
  return out;
}

// An arc keeps its full oval in the words a line uses for its end points: top and left in word74
// and word76, bottom and right in the high and low halves of word78.
Rect arcoval(const spot& s) { return Rect{s.word74, s.word76, SInt16(s.word78 >> 16), SInt16(s.word78 & 0xFFFF)}; }

// The angle of the point seen from the oval's centre, clockwise from 12 o'clock, 0 to 359.
SInt32 angleof(const Rect& r, Point p) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double w = std::max(1, r.right - r.left), h = std::max(1, r.bottom - r.top);
  // Dividing by the width and height measures the angle as if the oval were a circle. In an oval
  // 200 wide and 100 high, a point 50 right of and 25 above the centre gives 45 degrees. Points
  // left of the centre come out negative, so -90 becomes 270 on the next line.
  const double degrees = std::atan2((p.h - cx) / w, (cy - p.v) / h) * 180.0 / M_PI;
  return (SInt32(std::floor(degrees)) + 360) % 360;
}

bool inarc(const spot& s, Point p) {
  const Rect r = arcoval(s);
  if (!inoval(outset(r), p)) return false;
  // For arcs textfont holds the start angle and textsize the sweep. A start of 300 with a sweep of
  // 120 ends at 420, past 12 o'clock, so the hit angles are those from 300 up or up to 60.
  const SInt32 start = s.textfont, end = s.textfont + s.textsize;
  const SInt32 angle = angleof(r, p);
  if (end < 360) return start <= angle && angle <= end;
  return angle >= start || angle <= end - 360;
}

bool visibletodrag(const spot& s) {
  return (s.flags & flagvisible) != 0 || (mainglobals.current.sheetattached & windflagshowinvisible) != 0;
}

bool shapehit(const spot& s, Point p);

bool grouphit(const spot& s, Point p) {
  if (!s.data || !*s.data) return false;
  const SInt32 n = SInt32(GetHandleSize(s.data) / Size(sizeof(spot)));
  for (SInt32 i = 0; i < n; ++i) {
    // The member is copied out of the block before it is tested. Going through lowinsidespot
    // applies the member's own visibility and rectangle checks, and lets nested groups recurse.
    const spot member = reinterpret_cast<const spot*>(*s.data)[i];
    if (lowinsidespot(member, p)) return true;
  }
  return false;
}

// The shape tests past the visibility and outset-rectangle checks.
bool shapehit(const spot& s, Point p) {
  const Rect out = outset(s.rect);
  switch (s.type) {
    // The callers have already placed the point in the outset rectangle, which is the whole test
    // for these types. Calling shapehit without that check would report a hit for every point.
    case rectangle: case bitmap: case textgraphic: return true;
    case roundrect: return inroundrect(out, s.textfont, s.textsize, p);
    case oval: return inoval(out, p);
    case line: {
      const Point a{s.word74, s.word76}, b{SInt16(s.word78 >> 16), SInt16(s.word78 & 0xFFFF)};
      return nearsegment(a, b, p, linetolerance(s));
    }
    case polygon: {
      // The filled inside counts first, then a band along each edge between consecutive points, so
      // that a thin or open outline can still be hit.
      if (inpolygon(s, p)) return true;
      const std::vector<Point> points = polygonpoints(s.data);
      for (std::size_t i = 1; i < points.size(); ++i)
        if (nearsegment(points[i - 1], points[i], p, linetolerance(s))) return true;
      return false;
    }
    case arc: return inarc(s, p);
    case group: return grouphit(s, p);
    case roundrectbutton: {
      // The corner ovals are half the button's height across: a button 20 high gets ovals of 10, a
      // radius of 5.
      const SInt16 half = SInt16((s.rect.bottom - s.rect.top) / 2);
      return inroundrect(s.rect, half, half, p);
    }
    case polygonbutton: return inpolygon(s, p);
    case roundbutton: return inoval(s.rect, p);
    default: break;
  }
  const SInt16 t = s.type;
  // These button and field types use the exact rectangle, without the two-pixel margin. A type
  // outside the listed ranges is not hit at all.
  const bool button = t == 200 || (t >= 203 && t <= 206) || (t >= 209 && t <= 223) || t == 225 || t == 226 ||
                      (t >= 228 && t <= 230);
  const bool field = t >= 300 && t <= 303;
  return (button || field) && PtInRect(p, &s.rect);
}

bool readonly(const spot& s) { return (s.display[displayfieldflags] & kReadOnlyField) != 0; }

bool textfield(const spot& s) { return s.type == 300 || s.type == 301; }

bool allowsobjects(const spot& s) { return textfield(s) && (s.flags & flagallowobjects) != 0; }

bool textflavor() { return gDragFlavor == fourcc("TEXT") || gDragFlavor == fourcc("RTF "); }

SInt16 countof(Handle list) { return list && *list ? SInt16(GetHandleSize(list) / Size(sizeof(spot))) : 0; }

bool incontent(Point where) {
  WindowRef window = nullptr;
  return FindWindow(where, &window) == inContent && window;
}

// An object is identified by its window, list and index together. A drag of a selection has
// another kind, so its objects are not passed over.
bool isdragged(Handle list, SInt16 index) {
  return gDragRead.kind == dragkindspot && gDragRead.location.window == gTargetDesk.window &&
         gDragRead.spotlist == list && gDragRead.spotindex == index;
}

// Searches the lists top-down; the first object hit (passing over the dragged one when asked)
// decides.
bool firsthit(Point local, bool passdragged, Handle* list, SInt16* index) {
  // While the background is edited the card list is replaced by null, which counts as empty, and
  // the background list alone is searched. Higher indexes lie nearer the top, hence the backward
  // loop.
  Handle lists[2] = {gTargetDesk.editingbackground ? nullptr : gTargetDesk.cardspots, gTargetDesk.backspots};
  for (Handle l : lists) {
    for (SInt16 i = SInt16(countof(l) - 1); i >= 0; --i) {
      const spot s = reinterpret_cast<const spot*>(*l)[i];
      if (passdragged && isdragged(l, i)) continue;
      if (!lowinsidespot(s, local)) continue;
      *list = l;
      *index = i;
      return true;
    }
  }
  return false;
}

}  // namespace

Boolean lowinsidespot(const spot& s, Point where) {
  if (!visibletodrag(s)) return 0;
  const Rect out = outset(s.rect);
  if (!PtInRect(where, &out)) return 0;
  return shapehit(s, where);
}

Boolean lowinpicturespot(const spot& s, Point where) {
  if (!visibletodrag(s)) return 0;
  const Rect out = outset(s.rect);
  if (!PtInRect(where, &out) || (s.flags & flagallowdrop) == 0) return 0;
  // Other types, such as lines, bitmaps, groups and buttons, are refused even when their
  // allow-drop bit is set.
  switch (s.type) {
    case rectangle: return 1;
    case roundrect: case oval: case polygon: case arc: return shapehit(s, where);
    default: return 0;
  }
}

Boolean topspotunder(Point local, Handle* list, SInt16* index) { return firsthit(local, true, list, index); }

Boolean DragIsInOpenField(Point where, Handle* list, SInt16* index, TXHandle* rec) {
  // Both results are reset before the first test, so a failed search leaves no target from an
  // earlier call.
  gTargetObj = spot{};
  gDragIsInOpenField = 0;
  const SInt16 open = mainglobals.openfield;
  TXHandle record = mainglobals.openfieldrec;
  if (open < 0 || !record || !incontent(where)) return 0;
  WindowRef window = nullptr;
  FindWindow(where, &window);
  if (static_cast<void*>(window) != mainglobals.openfieldwindow) return 0;
  Point local = where;
  GlobalToLocal(&local);
  // The test uses the text record's view rectangle instead of the object's shape.
  Rect view{};
  TXLongRectToRect(&(*record)->viewRect, &view);
  if (!PtInRect(local, &view)) return 0;
  Handle spots = mainglobals.openfieldspots;
  if (open >= countof(spots)) return 0;
  const spot s = reinterpret_cast<const spot*>(*spots)[open];
  if ((s.flags & flaglocktext) || !(s.flags & flagallowdrop) || readonly(s)) return 0;
  // Text and RTF can go into a field that passed the checks above; other flavors need a text field
  // that allows embedded objects.
  if (!textflavor() && !allowsobjects(s)) return 0;
  gTargetObj = s;
  *list = spots;
  *index = open;
  *rec = record;
  gDragIsInOpenField = 1;
  return 1;
}

Boolean DragIsInOtherField(Point where, Handle* list, SInt16* index, TXHandle* rec) {
  gTargetObj = spot{};
  if (!incontent(where) || dragg.dragtargetfound != 1) return 0;
  // The origin has to match the scroll position before GlobalToLocal, because that call converts
  // through it. With a horizontal scroll value of 40 the window's left edge becomes local 40. The
  // origin stays set after the return.
  if (gTargetDesk.hscroll || gTargetDesk.vscroll)
    SetOrigin(gTargetDesk.hscroll ? SInt16(GetControl32BitValue(gTargetDesk.hscroll)) : 0,
              gTargetDesk.vscroll ? SInt16(GetControl32BitValue(gTargetDesk.vscroll)) : 0);
  Point local = where;
  GlobalToLocal(&local);
  Handle l = nullptr;
  SInt16 i = -1;
  // The dragged object is not passed over here, so it hides whatever lies below it.
  if (!firsthit(local, false, &l, &i)) return 0;
  spot& s = reinterpret_cast<spot*>(*l)[i];
  // The open field belongs to DragIsInOpenField, which works with its live editing record.
  if (l == mainglobals.openfieldspots && i == mainglobals.openfield) return 0;
  if (!textfield(s) || (s.flags & flaglocktext) || !(s.flags & flagallowdrop) || readonly(s)) return 0;
  if (!textflavor() && !allowsobjects(s)) return 0;
  TXHandle record = nullptr;
  // The record already held for this same target is reused. Otherwise the object's liverecord is
  // handed over as it is, so success does not promise a record that isn't null.
  if (l == gTargetQ && i == gTargetIdx && gTargetRec) record = gTargetRec;
  else record = static_cast<TXHandle>(s.liverecord);
  gTargetObj = s;
  *list = l;
  *index = i;
  *rec = record;
  return 1;
}

Boolean DragIsInPictureDataContainer(Point where, Handle* list, SInt16* index) {
  gTargetObj = spot{};
  if (!incontent(where) || dragg.dragtargetfound != 1) return 0;
  Point local = where;
  GlobalToLocal(&local);
  Handle l = nullptr;
  SInt16 i = -1;
  if (!firsthit(local, true, &l, &i)) return 0;
  const spot s = reinterpret_cast<const spot*>(*l)[i];
  // The topmost hit decides alone: if it can't take a picture the search fails, even when a
  // suitable shape lies underneath.
  if (!lowinpicturespot(s, local)) return 0;
  gTargetObj = s;
  *list = l;
  *index = i;
  return 1;
}
