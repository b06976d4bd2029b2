// Interior, clipping up and down, the scroll bars' ranges and places, and card scrolling.
#include "render/cardgeometry.h"

#include <algorithm>

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// The Control Manager's part codes as the scroll bars pass them to PeditRTscrollcard. Both bars
// use the same codes, so on the horizontal bar "up" means towards the left edge.
enum : SInt16 { partuparrow = 20, partdownarrow = 21, partpageup = 22, partpagedown = 23, partthumb = 129 };

// Null when the entry has no window record or its block is empty; the callers then treat the
// window as a plain one, without scroll-bar band or grow box.
const windowobject* windowobjectof(const wind& entry) {
  const Handle h = entry.windowrecord;
  return h != nullptr && *h != nullptr ? reinterpret_cast<const windowobject*>(*h) : nullptr;
}
const windowobject* currentwindowobject() { return windowobjectof(mainglobals.current); }

CGrafPtr currentport() { return GetWindowPort(static_cast<WindowRef>(mainglobals.current.window)); }
ControlRef hbar() { return static_cast<ControlRef>(mainglobals.current.hscroll); }
ControlRef vbar() { return static_cast<ControlRef>(mainglobals.current.vscroll); }
// A missing bar counts as scrolled to 0, so a window without bars keeps its origin at 0, 0 in
// lowclipup.
SInt32 barvalue(ControlRef bar) { return bar != nullptr ? GetControl32BitValue(bar) : 0; }

// The card's size from the current background record, (height, width).
Point cardsize() {
  const Handle h = mainglobals.current.backrecord;
  // Without a background the card is 0 by 0, which makes lowfixbar set both maximums to 0 and
  // lowrectbar reset both values.
  if (h == nullptr || *h == nullptr) return Point{0, 0};
  const back* b = reinterpret_cast<const back*>(*h);
  return Point{b->cardheight, b->cardwidth};
}

void placebar(ControlRef bar, const Rect& r) {
  if (bar == nullptr) return;
  MoveControl(bar, r.left, r.top);
  SizeControl(bar, SInt16(r.right - r.left), SInt16(r.bottom - r.top));
}

// The strip an arrow exposes; the rest of the interior keeps its (moved) pixels.
void redrawregion(RgnHandle update) {
  const CGrafPtr port = currentport();
  RgnHandle saved = NewRgn();
  GetPortVisibleRegion(port, saved);
  SetPortVisibleRegion(port, update);
  // Takes the origin from the bars' values as they are now, so the new value must be in the
  // control before redrawregion is called.
  clipup();
  drawcase(1);
  drawmovies(static_cast<WindowRef>(mainglobals.current.window));
  clipdown();
  SetPortVisibleRegion(port, saved);
  DisposeRgn(saved);
}

}  // namespace

void lowgetinterior(const wind& entry, Rect* interior) {
  // The bounds are in the port's local coordinates and move with its origin: scrolled to 100
  // across and 40 down, the interior starts at left 100, top 40.
  GetPortBounds(GetWindowPort(static_cast<WindowRef>(entry.window)), interior);
  const windowobject* w = windowobjectof(entry);
  if (w != nullptr && w->style == windowstylescrolling) {
    interior->bottom = SInt16(interior->bottom - mainglobals.scrollbarwidth);
    interior->right = SInt16(interior->right - mainglobals.scrollbarwidth);
  }
}

void lowgetinterior(Rect* interior) { lowgetinterior(mainglobals.current, interior); }

void lowclipup() {
  const CGrafPtr port = currentport();
  // The origin goes first because lowgetinterior answers in the coordinates it sets. SetOrigin and
  // ClipRect act on the current port, so the window's port must already be the current one.
  SetOrigin(SInt16(barvalue(hbar())), SInt16(barvalue(vbar())));
  Rect r;
  lowgetinterior(&r);
  const windowobject* w = currentwindowobject();
  if (w == nullptr || w->style != windowstylemetal) {
    ClipRect(&r);
  } else {
    RgnHandle visible = NewRgn();
    RectRgn(visible, &r);
    if (w->flags & windowflaggrowbox) {
      // Card drawing leaves the grow box's triangle alone.
      RgnHandle corner = NewRgn();
      // The triangle reaches 2 pixels past the corner to cover the edge wholly. For an interior of
      // 400 by 300 at 0, 0 its corners are (378, 302), (402, 278) and (402, 302), horizontal
      // first.
      OpenRgn();
      MoveTo(SInt16(r.right - 22), SInt16(r.bottom + 2));
      LineTo(SInt16(r.right + 2), SInt16(r.bottom - 22));
      LineTo(SInt16(r.right + 2), SInt16(r.bottom + 2));
      LineTo(SInt16(r.right - 22), SInt16(r.bottom + 2));
      CloseRgn(corner);
      DiffRgn(visible, corner, visible);
      DisposeRgn(corner);
    }
    SetPortVisibleRegion(port, visible);
    DisposeRgn(visible);
  }
  mainglobals.clippedup = 1;
}

void lowclipdown() {
  // Reset before clipping, since ClipRect reads its rectangle in local coordinates.
  SetOrigin(0, 0);
  Rect bounds;
  GetOffScreenBounds(&bounds);
  ClipRect(&bounds);
  mainglobals.clippedup = 0;
}

void lowrectbar() {
  // The bars are placed in window coordinates, so the port is down meanwhile. The lowclipup at the
  // end takes up any value reset here.
  lowclipdown();
  const SInt16 s = mainglobals.scrollbarwidth;
  Rect b;
  GetPortBounds(currentport(), &b);
  // Each bar lies one pixel over the window's edge. For a port of 400 by 300 and a bar width of
  // 15, the vertical bar spans 385 to 401 across and -1 to 286 down.
  placebar(vbar(), Rect{-1, SInt16(b.right - s), SInt16(b.bottom - s + 1), SInt16(b.right + 1)});
  placebar(hbar(), Rect{SInt16(b.bottom - s), -1, SInt16(b.bottom + 1), SInt16(b.right - s + 1)});
  Rect r;
  lowgetinterior(&r);
  const Point card = cardsize();
  // A card narrower than the interior has nothing to scroll to, so an old offset is dropped.
  if (hbar() != nullptr && card.h < r.right - r.left) SetControl32BitValue(hbar(), 0);
  if (vbar() != nullptr && card.v < r.bottom - r.top) SetControl32BitValue(vbar(), 0);
  lowclipup();
}

void lowfixbar() {
  lowclipdown();
  Rect r;
  lowgetinterior(&r);
  const Point card = cardsize();
  const SInt16 width = SInt16(r.right - r.left), height = SInt16(r.bottom - r.top);
  if (hbar() != nullptr) {
    // The maximum is the part of the card that does not fit: a card 600 wide in an interior of 385
    // gives 215, a smaller card 0.
    SetControl32BitMaximum(hbar(), std::max(0, card.h - width));
    SetControlViewSize(hbar(), width + 1);
  }
  if (vbar() != nullptr) {
    SetControl32BitMaximum(vbar(), std::max(0, card.v - height));
    SetControlViewSize(vbar(), height + 1);
  }
  lowclipup();
}

void getinterior(Rect* interior) { lowgetinterior(interior); }
void clipup() { lowclipup(); }
void clipdown() { lowclipdown(); }

void PeditRTscrollcard(ControlRef control, SInt16 part) {
  const bool horizontal = control == hbar();
  const CGrafPtr port = currentport();
  Rect r;
  lowgetinterior(&r);
  const SInt32 v = GetControl32BitValue(control);
  const SInt32 page = horizontal ? r.right - r.left : r.bottom - r.top;
  const SInt32 step = mainglobals.cardscrollstep;
  RgnHandle update = NewRgn();
  bool changed = true;
  switch (part) {
    case partuparrow:
    case partdownarrow: {
      const bool up = part == partuparrow;
      // At the end of the range nothing moves and nothing is redrawn.
      if (up ? v < 1 : v >= GetControl32BitMaximum(control)) {
        changed = false;
        break;
      }
      // The last step is shortened to land on the limit: with a step of 16 and a value of 10, an
      // up arrow moves 10 pixels.
      const SInt32 d = up ? std::min(step, v) : std::min(step, GetControl32BitMaximum(control) - v);
      SetControl32BitValue(control, up ? v - d : v + d);
      // A lower value shows an earlier part of the card, so the pixels move right or down, hence
      // the positive shift for up.
      const SInt16 shift = SInt16(up ? d : -d);
      ScrollRect(&r, horizontal ? shift : SInt16(0), horizontal ? SInt16(0) : shift, update);
      break;
    }
    case partpageup:
    case partpagedown:
    case partthumb: {
      // Cut to what is visible now, because redrawregion replaces the port's visible region with
      // this one and would otherwise draw over windows in front.
      RectRgn(update, &r);
      RgnHandle visible = NewRgn();
      GetPortVisibleRegion(port, visible);
      SectRgn(update, visible, update);
      DisposeRgn(visible);
      // The thumb has already set the value by being dragged. Page steps are not limited here; the
      // Control Manager holds the value within the bar's range.
      if (part != partthumb) SetControl32BitValue(control, part == partpageup ? v - page : v + page);
      break;
    }
    default:
      changed = false;
  }
  if (changed) redrawregion(update);
  DisposeRgn(update);
}
