// Outlines of objects in a new place or size, by object type.
#include "tools/dragoutlines.h"

#include <span>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/mapping.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/clock.h"
#include "platform/gui/windowports.h"
#include "platform/gui/draw/record.h"
#include "render/knobs.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "store/objectrecords.h"

namespace {

constexpr UInt32 kLocked = 0x1000;
constexpr SInt16 kRoundButtonCorner = 20;
constexpr SInt16 kPatternXor = 10;
constexpr UInt32 kTrackingPause = 2;
constexpr SInt16 kInvalOutset = 3;

enum class outline { none, rect, roundrect, buttonroundrect, oval, line, polygon, arc };

// Types not listed, such as 208 and 227, get no outline, and displayspot then draws nothing for
// them.
outline outlineof(SInt16 type) {
  switch (type) {
    case 100: case 105: case 106: case 108: case 200: return outline::rect;
    case 101: return outline::roundrect;
    case 201: return outline::buttonroundrect;
    case 102: case 207: return outline::oval;
    case 103: return outline::line;
    case 104: case 202: return outline::polygon;
    case 107: return outline::arc;
    default: break;
  }
  if ((type >= 203 && type <= 206) || (type >= 209 && type <= 226) || (type >= 228 && type <= 230) ||
      (type >= 300 && type <= 303))
    return outline::rect;
  return outline::none;
}

// A rectangle that maps: an empty side widened by 1.
Rect mappable(Rect r) {
  if (r.right <= r.left) r.right = SInt16(r.left + 1);
  if (r.bottom <= r.top) r.bottom = SInt16(r.top + 1);
  return r;
}

// An end on the old rectangle's left or top goes to the new left or top, else to its right or bottom.
Point mappedend(Point p, const Rect& from, const Rect& to) {
  return Point{p.v <= from.top ? to.top : to.bottom, p.h <= from.left ? to.left : to.right};
}

void framepolygon(const spot& s, const Rect& to) {
  const std::span<const Point> points = polygonpoints(s);
  if (points.empty()) return;
  Handle copy = s.data;
  // HandToHand puts a new handle in place of the one in copy, so MapPoly moves the duplicate's
  // points and the object keeps its own. If duplication fails, no outline is drawn.
  if (HandToHand(&copy) != noErr || copy == nullptr) return;
  auto poly = reinterpret_cast<PolyHandle>(copy);
  const Rect from = mappable(s.rect), into = mappable(to);
  MapPoly(poly, &from, &into);
  FramePoly(poly);
  DisposeHandle(copy);
}

}  // namespace

void displayspot(Handle spots, SInt16 index, const Rect* r) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return;
  // A copy of the record, so it stays valid if the list's block moves during the drawing below.
  // Its data handle is still the object's own.
  const spot s = recordsof<spot>(spots)[index];
  if ((s.flags & spotflagvisible) == 0 && !showinginvisibles()) return;
  switch (outlineof(s.type)) {
    case outline::rect: FrameRect(r); return;
    case outline::roundrect: FrameRoundRect(r, roundwidth(s), roundheight(s)); return;
    case outline::buttonroundrect: FrameRoundRect(r, kRoundButtonCorner, kRoundButtonCorner); return;
    case outline::oval: FrameOval(r); return;
    case outline::line: {
      const Point a = mappedend(linestart(s), s.rect, *r), b = mappedend(lineend(s), s.rect, *r);
      MoveTo(a.h, a.v);
      LineTo(b.h, b.v);
      return;
    }
    case outline::polygon: framepolygon(s, *r); return;
    case outline::arc: {
      // The whole ellipse goes through the same mapping that carries the object's rectangle onto
      // r. The angles are left unchanged.
      Rect oval = arcrect(s);
      const Rect from = mappable(s.rect), into = mappable(*r);
      MapRect(&oval, &from, &into);
      FrameArc(&oval, startangle(s), arcangle(s));
      return;
    }
    case outline::none: return;
  }
}

// Under the pen from dragpen, a second call with the same two points erases the outlines of the
// first, provided selection and locks have not changed in between.
void dragutil(Handle spots, Point from, Point to) {
  for (SInt16 i = 0; i < SInt16(countof<spot>(spots)); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (s.hilite == knobsnone || (s.flags & kLocked) != 0) continue;
    Rect moved = s.rect;
    OffsetRect(&moved, SInt16(to.h - from.h), SInt16(to.v - from.v));
    displayspot(spots, i, &moved);
  }
}

void dragpen() {
  Pattern gray{};
  // Resets size, pattern and mode, so it has to precede the two settings below.
  PenNormal();
  PenPat(GetQDGlobalsGray(&gray));
  PenMode(kPatternXor);
}

void showandpause() {
  // Flushing brings buffered drawing to the screen before the wait of 2 ticks, about a thirtieth
  // of a second. Without it the outline might be erased again before it was seen.
  QDFlushPortBuffer(CurrentPort(), nullptr);
  Delay(kTrackingPause, nullptr);
}

void redrawchanged(Handle spots, SInt16 index, const Rect& olddrawn) {
  WindowRef window = GetWindowFromPort(CurrentPort());
  if (window != nullptr) {
    Rect area = olddrawn;
    // Negative insets enlarge the rectangle: edges at 10 and 50 become 7 and 53.
    InsetRect(&area, -kInvalOutset, -kInvalOutset);
    InvalWindowRect(window, &area);
  }
  // Both the old and the new area are marked before drawinval, so one redraw covers both. With no
  // window for the port, only the old area is skipped.
  invalspot(spots, index);
  drawinval();
}
