// Hit tests of spots by style: rectangles and rings, ovals, lines, polygons, arcs, groups and
// the fixed shapes of buttons and fields.
#include "render/hittest.h"

#include <cmath>
#include <numbers>
#include <span>

#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/shapes.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/windowentry.h"
#include "values/objectpredicates.h"

namespace {

// Relies on bands sorted from top to bottom: a point above the next band lies in a gap and ends
// the search. Within a band the xs are pairs of start and end, with the end left out. For 10, 20,
// 30, 40 a point at 20 is outside and one at 30 inside.
bool inarea(const RegionData& area, Point pt) {
  for (const RegionBand& band : area) {
    if (pt.v < band.top) return false;
    if (pt.v >= band.bottom) continue;
    for (size_t i = 0; i + 1 < band.xs.size(); i += 2)
      if (pt.h >= band.xs[i] && pt.h < band.xs[i + 1]) return true;
    return false;
  }
  return false;
}

// InsetRect with a negative amount grows the rectangle, so 10 to 20 outset by 2 becomes 8 to 22.
Rect outset(Rect r, SInt16 by) {
  InsetRect(&r, SInt16(-by), SInt16(-by));
  return r;
}
// The inner edge of an outline's ring: the rectangle inset by the pen plus the hit margin.
Rect ringinside(const spot& s, Rect r) {
  // With a pen of 1 the inside starts 3 pixels in, so the ring reaches from 2 pixels outside the
  // edge to 2 pixels past the pen.
  InsetRect(&r, SInt16(s.penwidth + kHitOutset), SInt16(s.penheight + kHitOutset));
  return r;
}

// The shape, or for an outline the ring between the shape and the same shape inside.
template <class Shape>
bool inshape(bool solid, const Rect& outer, const Rect& inner, Point pt, Shape shape) {
  // Shape is called for the inner rectangle only when the object is not solid.
  if (!inarea(shape(outer), pt)) return false;
  return solid || !inarea(shape(inner), pt);
}

// The span points straight into the polygon's handle, so it holds only while that block neither
// moves nor goes away. A polygon without points gives an empty span.
std::span<const Point> polygonpoints(const spot& s) {
  PolyHandle poly = reinterpret_cast<PolyHandle>(s.data);
  const int count = PolygonPointCount(poly);
  if (count == 0) return {};
  return {(**poly).polyPoints, size_t(count)};
}

bool inpolygon(const spot& s, Point pt) {
  const std::span<const Point> points = polygonpoints(s);
  return inarea(PolygonArea(points.data(), int(points.size())), pt);
}

// The open path from the first point to the last, within tolerance.
bool onpolygonpath(const spot& s, Point pt, SInt16 tolerance) {
  const std::span<const Point> points = polygonpoints(s);
  // No segment joins the last point back to the first. Writing i + 1 on the left keeps the test
  // right for an empty span, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (ptinline(points[i], points[i + 1], pt, tolerance)) return true;
  return false;
}

// Whole degrees clockwise from twelve o'clock about the centre of r, taken as square.
int angleabout(const Rect& r, Point pt) {
  // Dividing by width and height makes the angle that of a circle even in a flat oval; the minimum
  // of 1 keeps an empty rectangle from dividing by zero.
  const double w = std::max(1, r.right - r.left), h = std::max(1, r.bottom - r.top);
  const double dx = (pt.h - (r.left + r.right) / 2.0) / w, dy = (pt.v - (r.top + r.bottom) / 2.0) / h;
  // Since v grows downwards, dy is negated and zero points up. In a rectangle 200 wide and 100
  // high, the point 50 right and 25 above the centre gives 0.25 and -0.25, hence 45 degrees.
  double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
  if (degrees < 0) degrees += 360.0;
  // The remainder turns a sum that rounds up to 360 into 0.
  return int(degrees) % 360;
}

bool inarcangle(const spot& s, Point pt) {
  const int start = startangle(s), end = start + arcangle(s);
  const int angle = angleabout(arcrect(s), pt);
  // An arc that runs past twelve o'clock is tested in two parts: start 300 with 120 degrees ends
  // at 420, so angles from 300 up or to 60 count. Both ends belong to the arc.
  if (end > 359) return angle >= start || angle <= end - 360;
  return start <= angle && angle <= end;
}

bool ingroup(const spot& s, Point pt) {
  // Members go through lowinspot, so each is judged by its own visibility, shape and
  // click-through, and groups within groups are searched in turn.
  for (long i = 0; i < countof<spot>(s.data); ++i)
    if (lowinspot(recordsof<spot>(s.data) + i, pt)) return true;
  return false;
}

bool shapehit(const spot& s, Point pt) {
  // An object with neither fill nor pen counts as solid, so it can be hit anywhere inside and not
  // only on its edge.
  const bool solid = showfill(s) || !showpen(s);
  // The mean of the pen's sides plus the margin: a pen of 3 by 4 gives 3 + 2 = 5.
  const SInt16 tolerance = SInt16(((s.penwidth + s.penheight) >> 1) + kHitOutset);
  const Rect outer = outset(s.rect, kHitOutset);
  const SInt16 rw = roundwidth(s), rh = roundheight(s);
  switch (s.type) {
    case stylerectangle: {
      const Rect inner = ringinside(s, s.rect);
      // The outer edge was already tested by lowinspot. A rectangle 5 wide with a pen of 1 has no
      // inside left after 3 pixels from each side, so it is hit everywhere.
      return solid || !PtInRect(pt, &inner);
    }
    case styleroundrect:
      return inshape(solid, outer, ringinside(s, s.rect), pt,
                     [&](const Rect& r) { return RoundRectArea(r, rw, rh); });
    case styleoval:
      return inshape(solid, outer, ringinside(s, s.rect), pt, [](const Rect& r) { return OvalArea(r); });
    case styleline:
      return ptinline(linestart(s), lineend(s), pt, tolerance);
    case stylepolygon:
      return (solid && inpolygon(s, pt)) || (showpen(s) && onpolygonpath(s, pt, tolerance));
    case stylebitmap:
    case styletext:
      return true;
    case stylearc: {
      // The ring follows the arc's whole oval, which may differ from the object's rectangle; the
      // angle test then keeps only the drawn part.
      const Rect oval = arcrect(s);
      return inshape(solid, outset(oval, kHitOutset), ringinside(s, oval), pt,
                     [](const Rect& r) { return OvalArea(r); }) &&
             inarcangle(s, pt);
    }
    case stylegroup:
      return ingroup(s, pt);
    case styleroundrectbutton: {
      const SInt16 corner = SInt16((s.rect.bottom - s.rect.top) / 2);
      return inarea(RoundRectArea(s.rect, corner, corner), pt);
    }
    case stylepolygonbutton:
      return inpolygon(s, pt);
    case styleroundbutton:
      return inarea(OvalArea(outer), pt);
    case styleunhittable:
      return false;
    default:
      break;
  }
  // Rectangle buttons (their icon shapes come with the icon renderer), the other buttons and fields.
  const bool button = s.type >= stylerectbutton && s.type <= stylelastbutton;
  const bool field = s.type >= styletextfield && s.type <= stylelistfield2;
  return (button || field) && PtInRect(pt, &s.rect);
}

}  // namespace

bool ptinline(Point a, Point b, Point pt, SInt16 tolerance) {
  Rect box;
  Pt2Rect(a, b, &box);
  InsetRect(&box, SInt16(-tolerance), SInt16(-tolerance));
  if (!PtInRect(pt, &box)) return false;
  // For level and upright lines the box is the whole answer, and leaving here keeps the slope
  // below from being zero or infinite.
  if (a.h == b.h || a.v == b.v) return true;
  const double m = double(b.v - a.v) / double(b.h - a.h);
  // The foot of the perpendicular from pt onto the line, cut to whole pixels. For a line from 0,0
  // to 10,10 and a point at h 6, v 4, the slope is 1, x is 10 / 2 = 5 and y is 5. The squared
  // distance is 2, within a tolerance of 3 as 2 < 9.
  const double x = std::trunc((pt.h / m + pt.v + m * a.h - a.v) / (m + 1 / m));
  const double y = std::trunc(pt.v + pt.h / m - x / m);
  const double dh = pt.h - x, dv = pt.v - y;
  return dh * dh + dv * dv < double(tolerance) * tolerance;
}

SInt16 lowinspot(const spot* s, Point pt) {
  if (s == nullptr) return 0;
  if ((s->flags & spotflagvisible) == 0 && !showinginvisibles()) return 0;
  const Rect outer = outset(s->rect, kHitOutset);
  if (!PtInRect(pt, &outer) || !shapehit(*s, pt)) return 0;
  // Asked last, once the shape is known to be hit, and only with the browse tool; with other tools
  // such an object can still be picked.
  if (currenttool() == toolbrowse && passclickthruspot(const_cast<spot*>(s), pt)) return 0;
  return 1;
}

SInt16 ptinspot(Handle spots, SInt16 index, Point pt) {
  // The index counts from zero, and one out of range hits nothing.
  if (index < 0 || index >= countof<spot>(spots)) return 0;
  return lowinspot(recordsof<spot>(spots) + index, pt);
}
