// Resizing an object by one of its corner knobs: the opposite corner stays, native controls keep
// the sizes their style allows, other objects follow the modifier locks.
#include "tools/objecttracking.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/theme/metrics.h"
#include "platform/gui/windowports.h"
#include "render/controlbuilders.h"
#include "render/controllife.h"
#include "render/knobs.h"
#include "render/mapspot.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tools/draggeometry.h"
#include "tools/dragoutlines.h"
#include "tools/simulatedmouse.h"
#include "values/objectpredicates.h"

namespace {

constexpr UInt32 kAutoWidth = 0x400;
constexpr SInt16 kPopupMenu = 206, kDisclosure = 212, kScrollBar = 213, kProgressBar = 214,
                 kIndeterminateBar = 215, kRelevanceBar = 216, kLittleArrows = 217, kChasingArrows = 218,
                 kDisclosureTriangle = 219;
// Floor for the width held in the pop-up's limits: a best width of 18 is held as 24.
constexpr SInt16 kPopupMinimumWidth = 24;

// How a native control's size is held while it is resized.
enum class sizerule { none, exactheight, atmost, scrollbar };
// Largest or exact sizes in pixels, as the rule decides. With exactheight, applylimits ignores the
// width; only the pop-up uses it, after the drag.
struct sizelimits {
  sizerule rule = sizerule::none;
  SInt16 height = 0;  // H
  SInt16 width = 0;   // W
};

// A theme metric with what the rule adds to it, or the size taken when the theme has none.
SInt16 metric(UInt32 which, SInt16 added, SInt16 whenzero) {
  // Starts at 0, so a metric the theme does not fill in falls through to whenzero. A metric of 12
  // with 2 added gives 14.
  SInt32 value = 0;
  GetThemeMetric(which, &value);
  return value == 0 ? whenzero : SInt16(value + added);
}

bool normalsize(SInt16 code) { return code == 0 || code == 2; }

// The pop-up menu's best size from its live control (brought up for the time of the question).
// The button takes the best rectangle at once (its own width unless autoWidth), a pixel lower for
// the top knobs and higher for the bottom ones, so that the corners are taken from it.
sizelimits popuplimits(Handle spots, SInt16 index, spot* s, SInt16 knob) {
  // A control that was already live is left up; only one brought up here is taken down again, once
  // its best rectangle is known.
  const bool broughtup = s->control == nullptr;
  ControlRef control = broughtup ? docontrolup(s, spots == mainglobals.current.backspots) : static_cast<ControlRef>(s->control);
  Rect best{};
  CalculateOurOwnControlRect(control, &best, s->textfont, s->textsize);
  if (broughtup && control) docontroldown(s);
  // Returning no limits leaves the rectangle untouched, and the drag then follows the modifier
  // locks like any other object.
  if (control == nullptr || EmptyRect(&best)) return {};
  // The height is held 2 pixels over the best one: a best height of 20 gives 22.
  const sizelimits limits{sizerule::exactheight, SInt16(best.bottom - best.top + 2),
                          SInt16(std::max<int>(best.right - best.left, kPopupMinimumWidth))};
  if ((s->flags & kAutoWidth) == 0) {
    best.left = s->rect.left;
    best.right = s->rect.right;
  }
  OffsetRect(&best, 0, knob <= 2 ? 1 : -1);
  s->rect = best;
  // s is the caller's copy of the record, so the control and the rectangle have to be written back
  // to the stored one as well.
  spot& stored = recordsof<spot>(spots)[index];
  stored.control = s->control;
  stored.rect = best;
  return limits;
}

// Not a pure query: for a pop-up menu it also changes the rectangle in s and in the stored record.
sizelimits limitsof(Handle spots, SInt16 index, spot* s, SInt16 knob) {
  if (s->spotclass != classbutton || !isversion4spot(s)) return {};
  const SInt16 code = controlsizecode(s);
  switch (s->type) {
    case kPopupMenu: return popuplimits(spots, index, s, knob);
    case kDisclosure:
      if (code == 1)
        return {sizerule::atmost, metric(kThemeMetricSmallDisclosureButtonHeight, 2, 2),
                metric(kThemeMetricSmallDisclosureButtonWidth, 2, 2)};
      // Codes other than 0, 1 and 2 have no metric here and are capped at 2 by 2.
      if (!normalsize(code)) return {sizerule::atmost, 2, 2};
      return {sizerule::atmost, metric(kThemeMetricDisclosureButtonHeight, 2, 2),
              metric(kThemeMetricDisclosureButtonWidth, 2, 2)};
    case kScrollBar: {
      const SInt16 width = code == 1 ? metric(kThemeMetricSmallScrollBarWidth, 0, 0)
                           : normalsize(code) ? metric(kThemeMetricScrollBarWidth, 0, 0) : 0;
      // The same thickness goes into both fields, because which side is the short one is decided
      // during the drag.
      return {sizerule::scrollbar, width, width};
    }
    case kProgressBar:
    case kIndeterminateBar: return {sizerule::exactheight, SInt16(code == 2 ? 20 : 15), 0};
    case kRelevanceBar: return {sizerule::exactheight, metric(kThemeMetricRelevanceIndicatorHeight, 0, 16), 0};
    case kLittleArrows:
      return {sizerule::atmost, metric(kThemeMetricLittleArrowsHeight, 2, 24), metric(kThemeMetricLittleArrowsWidth, 2, 14)};
    case kChasingArrows: return {sizerule::atmost, 32, 32};
    case kDisclosureTriangle:
      return {sizerule::atmost, metric(kThemeMetricDisclosureTriangleHeight, 0, 14),
              metric(kThemeMetricDisclosureTriangleWidth, 0, 14)};
    default: return {};
  }
}

// The moving corner brought to a size limit from the fixed corner, on the side it lies.
SInt16 held(SInt16 fixed, SInt16 moving, SInt16 size) { return SInt16(moving >= fixed ? fixed + size : fixed - size); }
// From a fixed 100 with size 20, a moving 130 becomes 120 and 70 becomes 80, while 110 is within
// the limit and stays.
SInt16 capped(SInt16 fixed, SInt16 moving, SInt16 size) {
  return std::abs(moving - fixed) > size ? held(fixed, moving, size) : moving;
}

void applylimits(const sizelimits& l, Point fixed, Point* corner) {
  switch (l.rule) {
    case sizerule::none: return;
    // Applied even when the pointer is closer than the height, so the object cannot get flatter;
    // level with the fixed corner counts as below it.
    case sizerule::exactheight: corner->v = held(fixed.v, corner->v, l.height); return;
    case sizerule::atmost:
      corner->v = capped(fixed.v, corner->v, l.height);
      corner->h = capped(fixed.h, corner->h, l.width);
      return;
    case sizerule::scrollbar:
      // The longer side runs free and the shorter is capped: with a thickness of 15, a drag of 200
      // across and 40 down gives 200 by 15. Equal sides cap the width.
      if (std::abs(corner->h - fixed.h) > std::abs(corner->v - fixed.v)) corner->v = capped(fixed.v, corner->v, l.height);
      else corner->h = capped(fixed.h, corner->h, l.width);
      return;
  }
}

Point cornerof(const Rect& r, SInt16 knob) {
  // Knobs run clockwise from the top left: 1 top left, 2 top right, 3 bottom right, 4 bottom left.
  const bool left = knob == 1 || knob == 4, top = knob == 1 || knob == 2;
  return Point{top ? r.top : r.bottom, left ? r.left : r.right};
}

}  // namespace

void resizecorner(Handle spots, SInt16 index, Point pt, SInt16 knob) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots) || knob < 1 || knob > 4) return;
  spot s = recordsof<spot>(spots)[index];
  // Must come before the rectangle is read below, since a pop-up's limits replace s.rect and both
  // corners are taken from the new one.
  const sizelimits limits = limitsof(spots, index, &s, knob);
  if (limits.rule != sizerule::none) invalspot(spots, index);
  const Rect before = s.rect;
  // The opposite knob: 1 gives 3, 2 gives 4, 3 gives 1 and 4 gives 2.
  const Point fixed = cornerof(before, SInt16((knob + 1) % 4 + 1));
  const Point start = cornerof(before, knob);
  // How far the click fell from the corner itself. Taking it off each sample keeps the corner from
  // jumping to the pointer at the first move.
  const Point grab{SInt16(pt.v - start.v), SInt16(pt.h - start.h)};
  Rect olddrawn{};
  calcspot(spots, index, &olddrawn);
  SInt16 direction = lockundecided;
  drawhand(spots, index);
  Rect current = before;
  // Each rectangle shown is passed to displayspot a second time before the next one, or after the
  // loop; keep these calls paired when changing the drag.
  displayspot(spots, index, &current);
  while (stilldown()) {
    Point corner{};
    getmouse(&corner);
    corner.v = SInt16(corner.v - grab.v);
    corner.h = SInt16(corner.h - grab.h);
    // A control with limits does not go through procon, so the modifier locks do not affect it.
    if (limits.rule != sizerule::none) applylimits(limits, fixed, &corner);
    else procon(fixed, start, &corner, &direction);
    Rect next{};
    Pt2Rect(fixed, corner, &next);
    // An empty rectangle is skipped, so dragging onto the fixed corner's row or column keeps the
    // last usable size.
    if (EmptyRect(&next) || EqualRect(&next, &current)) continue;
    displayspot(spots, index, &current);
    displayspot(spots, index, &next);
    current = next;
    showandpause();
  }
  displayspot(spots, index, &current);
  // Read from the event record, not from the keyboard at release.
  const bool scale = (mainglobals.theevent.modifiers & optionKey) != 0;
  mapspot(spots, index, &current, scale ? 1 : 0);
  if (s.type == kPopupMenu && limits.rule != sizerule::none) {
    spot& moved = recordsof<spot>(spots)[index];
    // Sets the pop-up's final height again after mapspot, measured from the top edge; with the
    // autoWidth flag the width is set likewise from the left.
    moved.rect.bottom = SInt16(moved.rect.top + limits.height);
    if (moved.flags & kAutoWidth) moved.rect.right = SInt16(moved.rect.left + limits.width);
  }
  Rect changed{};
  UnionRect(&before, &current, &changed);
  // Covers the starting rectangle, the final one and what was drawn before the drag, so that the
  // redraw reaches all three areas.
  UnionRect(&changed, &olddrawn, &changed);
  if (mainglobals.current.window) SetPort(GetWindowPort(mainglobals.current.window));
  redrawchanged(spots, index, changed);
}
