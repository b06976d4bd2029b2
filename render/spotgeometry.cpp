// Drawn rectangles, list bounds, invalidation, selection, and arc points and bounds of spots.
#include "render/spotgeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gui/draw/mapping.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "render/spotfields.h"
#include "shell/globals.h"

namespace {

// Works out the area spots cover, for redraw, list bounds and selection. lowcalc grows the stored
// rectangle by what is drawn outside it, and calcspot, calcbounds and invalspot build on its
// result, so a changed outset reaches them all. Arcs go their own way: arcpoint maps an angle onto
// an ellipse, and arcbounds joins such points with the ellipse's extremes. selone alone writes to
// a spot.
constexpr UInt32 kShowInvisiblesFlag = 0x80;
constexpr SInt16 kInvalOutset = 3;
constexpr SInt16 kFocusRingOutset = 4;
constexpr SInt16 kThemeTopOutset = 5;
constexpr int kArcRadius = 2000;

// Null for an index outside the list; lowcalc turns that into the zero rectangle and invalspot
// into no action.
const spot* spotat(Handle spots, SInt16 index) {
  if (index < 0 || index >= countof<spot>(spots)) return nullptr;
  return recordsof<spot>(spots) + index;
}

// An unknown selector takes no spot, which leaves calcbounds with kEmptyUnion.
bool taken(const spot& s, SInt16 which) {
  switch (which) {
    case boundsunselected: return s.hilite == 0;
    case boundsselected: return s.hilite != 0;
    case boundsall: return true;
    default: return false;
  }
}

void takein(Rect* r, Point p) {
  r->top = std::min(r->top, p.v);
  r->left = std::min(r->left, p.h);
  r->bottom = std::max(r->bottom, p.v);
  r->right = std::max(r->right, p.h);
}

// Takes off full turns, so 725 becomes 5; angles below 360, negative ones included, pass
// unchanged.
SInt16 belowfullturn(int angle) {
  while (angle > 359) angle -= 360;
  return SInt16(angle);
}

}  // namespace

void lowcalc(const spot* s, Rect* drawn) {
  if (s == nullptr) {
    *drawn = Rect{};
    return;
  }
  Rect r = s->rect;
  const bool buttonorfield = s->spotclass == classbutton || s->spotclass == classfield;
  if (showfill(*s) && buttonorfield && s->type != styleradiobutton && s->type != stylecheckbox) {
    r.bottom = SInt16(r.bottom + s->shadowoffset);
    r.right = SInt16(r.right + s->shadowoffset);
  }
  // The pen hangs below and to the right of the path it follows, so these shapes spill over by the
  // pen's size on those two sides.
  if (showpen(*s) && (s->type == styleline || s->type == stylepolygon || s->type == stylepolygonbutton)) {
    r.bottom = SInt16(r.bottom + s->penheight);
    r.right = SInt16(r.right + s->penwidth);
  }
  // A focus ring or a field ends the calculation here: the theme outsets below are not added on
  // top of the ring's.
  if ((s->flags & spotflagfocusring) != 0 || s->spotclass == classfield) {
    InsetRect(&r, -kFocusRingOutset, -kFocusRingOutset);
    *drawn = r;
    return;
  }
  if (s->spotclass == classbutton && (s->flags & spotflagthemecontrol) != 0) {
    r.top = SInt16(r.top - kThemeTopOutset);
    // An ordinary theme button at top 100, left 100, bottom 120, right 180 comes out as 95, 98,
    // 123, 182. The types tested below replace these side and bottom outsets but keep the top one.
    SInt16 side = 2, below = 3;  // the outsets of most theme buttons
    if (s->type == stylebevelbutton) side = below = 0;
    if (s->type == styletabs) side = below = 16;
    if (s->type == styleroundrectbutton) side = 6, below = 5;
    r.left = SInt16(r.left - side);
    r.right = SInt16(r.right + side);
    r.bottom = SInt16(r.bottom + below);
  }
  *drawn = r;
}

void calcspot(Handle spots, SInt16 index, Rect* drawn) { lowcalc(spotat(spots, index), drawn); }

void calcbounds(Handle spots, Rect* bounds, SInt16 which) {
  *bounds = kEmptyUnion;
  for (long i = 0; i < countof<spot>(spots); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (!taken(s, which)) continue;
    Rect r;
    lowcalc(&s, &r);
    // Two opposite corners are enough to take in a whole rectangle.
    takein(bounds, Point{r.top, r.left});
    takein(bounds, Point{r.bottom, r.right});
  }
}

void invalspot(Handle spots, SInt16 index) {
  const spot* s = spotat(spots, index);
  WindowRef window = GetWindowFromPort(CurrentPort());
  if (s == nullptr || window == nullptr) return;
  Rect r;
  lowcalc(s, &r);
  InsetRect(&r, -kInvalOutset, -kInvalOutset);
  InvalWindowRect(window, &r);
}

bool showinginvisibles() {
  Handle record = mainglobals.current.windowrecord;
  if (record == nullptr || GetHandleSize(record) < Size(sizeof(windowobject))) return false;
  return (recordsof<windowobject>(record)->flags & kShowInvisiblesFlag) != 0;
}

void selone(Handle spots, SInt16 index) {
  if (index < 0 || index >= countof<spot>(spots)) return;
  spot& s = recordsof<spot>(spots)[index];
  if ((s.flags & spotflagvisible) == 0 && !showinginvisibles()) return;
  s.hilite = s.type == styleline ? 3 : 1;
}

void arcpoint(const Rect* r, SInt16 angle, Point* pt) {
  const int reduced = belowfullturn(angle);
  // Turns clockwise-from-the-top degrees into the angle whose sine is vertical and cosine
  // horizontal, with v growing downwards. 0 becomes 270, giving (v -2000, h 0), the top; 90
  // becomes 0, giving h 2000, the right.
  const int mathematical = reduced < 90 ? reduced + 270 : reduced - 90;
  const double radians = mathematical * std::numbers::pi / 180.0;
  Point p{SInt16(std::sin(radians) * kArcRadius), SInt16(std::cos(radians) * kArcRadius)};
  const Rect square{-kArcRadius, -kArcRadius, kArcRadius, kArcRadius};
  MapPt(&p, &square, r);
  *pt = p;
}

void arcbounds(const Rect* r, SInt16 start, SInt16 extent, Rect* bounds) {
  // The wedge includes the centre, so the bounds start as that point and grow.
  const Point centre{SInt16((r->top + r->bottom) / 2), SInt16((r->left + r->right) / 2)};
  *bounds = Rect{centre.v, centre.h, centre.v, centre.h};
  const int end = start + extent;
  Point p;
  arcpoint(r, start, &p);
  takein(bounds, p);
  arcpoint(r, SInt16(end), &p);
  takein(bounds, p);
  // Between its ends an arc can bulge past them only at quarter turns, so each one after the
  // start, up to the end, adds an extreme. Start 45 and extent 100 end at 145 and pass 90, which
  // adds the right edge.
  for (int k = (start / 90) * 90 + 90; k <= (end / 90) * 90; k += 90) {
    switch (belowfullturn(k)) {
      case 0: takein(bounds, Point{r->top, centre.h}); break;
      case 90: takein(bounds, Point{centre.v, r->right}); break;
      case 180: takein(bounds, Point{r->bottom, centre.h}); break;
      case 270: takein(bounds, Point{centre.v, r->left}); break;
      default: break;
    }
  }
}
