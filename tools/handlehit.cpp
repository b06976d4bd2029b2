// Knob hits, over the knob squares the selection display draws.
#include "tools/handlehit.h"

#include <span>

#include "platform/core/draw/region.h"
#include "render/knobs.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"

namespace {

constexpr UInt32 kLocked = 0x1000;

// Tests the knobs in the order 1 to 4 and stops at the first hit, so on an object small enough for
// its squares to overlap the lowest corner number wins.
SInt16 corners(const spot& s, Point pt, SInt16* handle) {
  for (SInt16 corner = 1; corner <= 4; ++corner) {
    const Rect knob = cornerknob(s.rect, corner);
    if (PtInRect(pt, &knob)) {
      *handle = corner;
      return knobscorners;
    }
  }
  return 0;
}

bool on(Point knobat, Point pt) {
  const Rect knob = pointknob(knobat);
  return PtInRect(pt, &knob);
}

// The later of two end knobs wins where they overlap.
SInt16 ends(Point first, Point second, Point pt, SInt16 layout, SInt16* handle) {
  // Testing the second end first is what gives it the overlap.
  if (on(second, pt)) *handle = 2;
  else if (on(first, pt)) *handle = 1;
  else return 0;
  return layout;
}

}  // namespace

SInt16 ptinhand(Handle spots, SInt16 index, Point pt, SInt16* handle) {
  *handle = 0;
  // The index is checked before the record is touched; *handle is already 0, so a refusal leaves a
  // defined knob number.
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return 0;
  const spot& s = recordsof<spot>(spots)[index];
  if (s.hilite == knobsnone || (s.flags & kLocked) != 0) return 0;
  switch (s.hilite) {
    case knobscorners: return corners(s, pt, handle);
    case knobspoints:
    case knobsrotation: {
      const std::span<const Point> points = polygonpoints(s);
      // The answer here is the corner layout, not s.hilite, so the caller handles the hit as a
      // corner knob.
      if (points.empty()) return corners(s, pt, handle);
      // The rotation knob sits on the polygon's first point, and *handle stays 0 for it.
      if (s.hilite == knobsrotation) return on(points.front(), pt) ? knobsrotation : 0;
      // Runs from the last point to the first, so the later of two overlapping points wins. With
      // three points it tests 2, 1, 0; comparing before the decrement ends the loop without going
      // below zero.
      for (size_t i = points.size(); i-- > 0;) {
        if (on(points[i], pt)) {
          *handle = SInt16(i);
          return knobspoints;
        }
      }
      return 0;
    }
    case knobslineends: return ends(linestart(s), lineend(s), pt, knobslineends, handle);
    case knobsarcends: {
      Point start{}, end{};
      arcends(s, &start, &end);
      return ends(start, end, pt, knobsarcends, handle);
    }
    default: return 0;
  }
}
