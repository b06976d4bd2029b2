// The drop hilite, its saved screen, and the drop caret.
#include "exchange/drag/draghilite.h"

#include "exchange/drag/dragstate.h"
#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/gui/caretstyle.h"
#include "platform/gui/controls.h"
#include "platform/gui/windows.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/outlines.h"
#include "render/screenlock.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"
#include "textengine/editing/txselection.h"

#include <algorithm>

namespace {

// Shows where a drag would land, as a coloured band round or inside a target, or as a caret in
// text. The Hilite functions turn a field, window or object into a region for myShowDragHilite,
// which saves the screen under the band in dragg before painting. Hiding or replacing the band
// copies those pixels back, so old pixels must return before new ones are saved. The caret is
// drawn by inversion instead, and gCaretOffset remembers where it stands so that a second drawing
// removes it.
constexpr SInt16 kBand = 3;
constexpr SInt16 kScrollZone = 16;
constexpr SInt16 kScrollingField = 301, kScrollingList = 303, kRectangleGraphic = 100;

// The drag and window of the last call to myShowDragHilite; they are compared, not dereferenced.
DragRef previousDrag = nullptr;
WindowRef previousWindow = nullptr;

spot* spotin(Handle list, SInt16 index) {
  // The result points into the list's block, so it holds only until the list is resized or moved.
  if (!list || !*list || index < 0 || Size(index) >= GetHandleSize(list) / Size(sizeof(spot))) return nullptr;
  return reinterpret_cast<spot*>(*list) + index;
}

void releasebits() {
  if (dragg.draghilitebits) DisposeGWorld(dragg.draghilitebits);
  dragg.draghilitebits = nullptr;
}

// The saved screen back where it came from, then released.
void restorebits() {
  if (!dragg.draghilitebits) return;
  // The window may have closed since the save; then the pixels are dropped without being drawn.
  if (IsValidPort(dragg.draghiliteport)) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(dragg.draghiliteport);
    const Rect from = (*GetGWorldPixMap(dragg.draghilitebits))->bounds;
    CopyBitsUnclipped(reinterpret_cast<const BitMap*>(*GetGWorldPixMap(dragg.draghilitebits)),
                      GetPortBitMapForCopyBits(dragg.draghiliteport), &from, &dragg.draghilitebounds, srcCopy);
    QDFlushPortBuffer(reinterpret_cast<CGrafPtr>(dragg.draghiliteport), nullptr);
    SetPort(saved);
  }
  releasebits();
}

void savebits(GrafPtr port, const Rect& bounds) {
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return;
  // The offscreen world has the port's own coordinates, so the same rectangle serves on both
  // sides.
  CopyBitsUnclipped(GetPortBitMapForCopyBits(port), reinterpret_cast<const BitMap*>(*GetGWorldPixMap(world)),
                    &bounds, &bounds, srcCopy);
  dragg.draghilitebits = world;
  dragg.draghilitebounds = bounds;
  dragg.draghiliteport = port;
}

// The band of the region: outset by 3 minus the region, or the region minus its 3-pixel inset.
RgnHandle bandof(RgnHandle region, Boolean inside) {
  RgnHandle band = NewRgn();
  RgnHandle other = NewRgn();
  CopyRgn(region, other);
  // A negative inset grows the region. For a span of 10 to 50, inside gives bands at 10 to 13 and
  // 47 to 50; outside gives 7 to 10 and 50 to 53.
  InsetRgn(other, inside ? kBand : -kBand, inside ? kBand : -kBand);
  if (inside) DiffRgn(region, other, band);
  else DiffRgn(other, region, band);
  DisposeRgn(other);
  return band;
}

void showrect(DragRef drag, Rect r, Boolean inside) {
  RgnHandle region = NewRgn();
  RectRgn(region, &r);
  myShowDragHilite(drag, region, inside);
  DisposeRgn(region);
}

}  // namespace

void myShowDragHilite(DragRef drag, RgnHandle region, Boolean inside) {
  // Outside in-window tracking nothing is painted, but the drag and window are still noted for the
  // next call's comparison.
  if (dragg.dragtrackmessage != kDragTrackingInWindow) {
    previousDrag = drag;
    previousWindow = dragg.dragwindow;
    return;
  }
  lockscreen();
  if (!dragg.draghiliteregion) {
    dragg.draghiliteregion = NewRgn();
    releasebits();
  }
  RgnHandle band = bandof(region, inside);
  bool draw = true;
  if (dragg.draghilitebits) {
    // An unchanged band in the same window stays as it is. Painting it again would first save a
    // screen that already contains the hilite.
    const bool same = EqualRgn(band, dragg.draghiliteregion);
    if (same && dragg.dragwindow == previousWindow) {
      draw = false;
    } else if (drag == previousDrag && !EmptyRgn(dragg.draghiliteregion)) {
      // Same drag, different band: the old pixels go back now, or the new save could capture
      // remains of the old band.
      restorebits();
    } else {
      // The saved pixels belong to another drag, so they are discarded and not put back on the
      // screen.
      releasebits();
    }
  }
  if (draw) {
    // Kept for the comparison in the next call.
    CopyRgn(band, dragg.draghiliteregion);
    GrafPtr port = CurrentPort();
    Rect bounds{};
    GetRegionBounds(band, &bounds);
    if (!dragg.draghilitebits && !EmptyRect(&bounds)) savebits(port, bounds);
    PenState pen{};
    GetPenState(&pen);
    RGBColor fore{};
    GetForeColor(&fore);
    PenNormal();
    RGBColor hilite{};
    LMGetHiliteRGB(&hilite);
    RGBForeColor(&hilite);
    PaintRgn(band);
    RGBForeColor(&fore);
    SetPenState(&pen);
    QDFlushPortBuffer(reinterpret_cast<CGrafPtr>(port), nullptr);
  }
  DisposeRgn(band);
  unlockscreen();
  // Set last, because the tests above need the values of the previous call.
  previousDrag = drag;
  previousWindow = dragg.dragwindow;
}

void myHideDragHilite() {
  if (dragg.draghiliteregion && !EmptyRgn(dragg.draghiliteregion) && dragg.draghilitebits) {
    restorebits();
    // The region is emptied but kept. The next show finds no saved pixels and paints afresh.
    SetEmptyRgn(dragg.draghiliteregion);
  }
}

void releasedraghilite() {
  if (dragg.draghiliteregion) {
    if (!EmptyRgn(dragg.draghiliteregion)) restorebits();
    DisposeRgn(dragg.draghiliteregion);
    dragg.draghiliteregion = nullptr;
  }
  // Covers pixels left without a region; after restorebits it finds nothing to do.
  releasebits();
}

void HiliteDragField(DragRef drag, Handle list, SInt16 index) {
  const spot* s = spotin(list, index);
  if (!s) return;
  Rect r = s->rect;
  InsetRect(&r, 1, 1);
  // With edges 10 and 110 and a bar 16 wide, the right edge goes to 109 and then 93, which keeps
  // the band off the scroll bar.
  if (s->type == kScrollingField || s->type == kScrollingList) r.right = SInt16(r.right - mainglobals.scrollbarwidth);
  showrect(drag, r, 1);
}

void HiliteDragWindow(DragRef drag, WindowRef window) {
  Rect r{};
  GetWindowPortBounds(window, &r);
  // Moves the port rectangle so that its top left corner is 0,0.
  OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
  if (dragg.dragtargetfound && gTargetDesk.window == window) {
    const bool h = gTargetDesk.hscroll && IsControlVisible(gTargetDesk.hscroll);
    const bool v = gTargetDesk.vscroll && IsControlVisible(gTargetDesk.vscroll);
    if (h) r.bottom = SInt16(r.bottom - mainglobals.scrollbarwidth);
    if (v) r.right = SInt16(r.right - mainglobals.scrollbarwidth);
    if (h && v) OffsetRect(&r, SInt16(GetControl32BitValue(gTargetDesk.hscroll)), SInt16(GetControl32BitValue(gTargetDesk.vscroll)));
  }
  showrect(drag, r, 1);
}

Boolean HiliteDragObject(DragRef drag, Handle list, SInt16 index) {
  spot* s = spotin(list, index);
  if (!s) return 0;
  const bool picture = s->alts != nullptr;
  if (s->type == kRectangleGraphic) {
    Rect r = s->rect;
    // A filled or picture rectangle gets its band outside, where its content cannot hide it.
    // Otherwise the band runs just within the border, hence the inset by the pen size.
    const bool outside = picture || s->display[displayshowfill] != 0;
    if (!outside) InsetRect(&r, s->penwidth, s->penheight);
    showrect(drag, r, outside ? 0 : 1);
    return 1;
  }
  RgnHandle region = nullptr;
  if (getrgnfromspot(s, &region) != 0 || !region) return 0;
  // For other shapes a missing pen, not the fill, puts the band outside.
  const bool outside = picture || s->display[displayshowpen] == 0;
  if (!outside) InsetRgn(region, s->penwidth, s->penheight);
  myShowDragHilite(drag, region, outside ? 0 : 1);
  DisposeRgn(region);
  return 1;
}

void weDrawCaret(SInt32 offset, TXHandle rec) {
  if (!rec || offset < 0) return;
  PenState pen{};
  GetPenState(&pen);
  PenNormal();
  LongPoint lp{};
  SInt16 height = 0;
  TXGetPoint(offset, 50, &lp, nullptr, rec);
  Point p{};
  TXLongPointToPoint(&lp, &p);
  const SInt32 line = TXOffsetToLine(offset, rec);
  height = SInt16(TXGetHeight(line, line + 1, rec));
  SInt16 bottom = SInt16(p.v + height);
  const TXRec& r = **rec;
  // After a final return the caret belongs on the empty line below, so it moves down by one line
  // height.
  if (offset != 0 && offset == r.textLength && (*r.hText)[offset - 1] == '\r') bottom = SInt16(bottom + height);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  Rect view{};
  TXLongRectToRect(&r.viewRect, &view);
  ClipRect(&view);
  // Inverting means that drawing twice at one offset restores the screen, which is how the caret
  // is erased.
  PenMode(patXor);
  // With a line top of 100 and height 12, bottom is 112 and the stroke runs from 111 up to 100,
  // one pixel left of the offset's point.
  MoveTo(SInt16(p.h - 1), SInt16(bottom - 1));
  Line(0, SInt16(-(height - 1)));
  SetClip(clip);
  DisposeRgn(clip);
  SetPenState(&pen);
}

void erasedropcaret(TXHandle rec) {
  if (gCaretOffset >= 0) weDrawCaret(gCaretOffset, rec);
  // -1 records that no caret is on the screen, so calling this again draws nothing.
  gCaretOffset = -1;
}

namespace {

// Scrolls a scrolling field while the point rests in its top or bottom 16 pixels.
void autoscroll(Point where, Handle list, SInt16 index, TXHandle rec) {
  spot* s = spotin(list, index);
  if (!s || s->type != kScrollingField) return;
  const SInt32 scroll = getfieldscroll(s);
  const TXRec& r = **rec;
  const SInt32 viewHeight = r.viewRect.bottom - r.viewRect.top;
  const SInt32 destHeight = TXGetHeight(0, 0x7FFFFFFF, rec);
  SInt32 value = scroll;
  if (where.v >= s->rect.top && where.v < s->rect.top + kScrollZone) {
    if (scroll == 0) return;
    // The nearer the edge, the bigger the step: 4 pixels below the top scrolls by 12, and a scroll
    // of 5 stops at 0.
    value = std::max<SInt32>(0, scroll - (kScrollZone - (where.v - s->rect.top)));
  } else if (where.v < s->rect.bottom && where.v >= s->rect.bottom - kScrollZone) {
    if (viewHeight + scroll >= destHeight) return;
    // Four pixels above the lowest row scrolls by 11. With text 300 high, a view of 100 and a
    // scroll of 195, the result is held at 200.
    value = std::min<SInt32>(destHeight - viewHeight, scroll + (kScrollZone - 1 - (s->rect.bottom - 1 - where.v)));
  } else {
    return;
  }
  lockscreen();
  wesetscroll(s, value);
  setfieldscroll(s, value);
  unlockscreen();
}

}  // namespace

void DoInsertCaret(Point where, Handle list, SInt16 index, TXHandle rec) {
  if (!rec) return;
  const UInt32 now = TickCount();
  // Scrolling comes first, because the rectangles and offsets read below must match the text where
  // it now stands.
  autoscroll(where, list, index, rec);
  const TXRec& r = **rec;
  Rect dest{}, view{};
  TXLongRectToRect(&r.destRect, &dest);
  TXLongRectToRect(&r.viewRect, &view);
  SInt32 offset = -1;
  if (PtInRect(where, &dest) && PtInRect(where, &view)) {
    LongPoint lp{};
    TXPointToLongPoint(where, &lp);
    offset = TXGetOffset(&lp, nullptr, rec);
    const SInt32 line = TXOffsetToLine(offset, rec);
    if (line > 0 && offset > 0 && offset < r.textLength && (*r.hText)[offset - 1] != '\r' &&
        TXOffsetToLine(offset - 1, rec) != line) {
      LongPoint before{};
      TXGetPoint(offset - 1, 50, &before, nullptr, rec);
      if (where.h > before.h) --offset;
    }
  } else if (where.v >= dest.bottom && where.v <= view.bottom && PtInRect(Point{view.top, where.h}, &view)) {
    offset = r.textLength;
  }
  // Stays -1 when the point is over no usable text.
  gInsertPosition = offset;
  // A moved caret shows at once and restarts its blink; a resting one toggles when more than the
  // system's caret time has passed.
  if (offset != gLastOffset) {
    gCaretShow = 1;
    gCaretTime = now;
  } else if (now - gCaretTime > GetCaretTime()) {
    gCaretShow = SInt16(!gCaretShow);
    gCaretTime = now;
  }
  gLastOffset = offset;
  if (gCaretShow) {
    // At an unchanged offset nothing is drawn, since another inversion would erase the caret.
    // Otherwise the old one is removed before the new one appears.
    if (offset != gCaretOffset) {
      if (gCaretOffset >= 0) weDrawCaret(gCaretOffset, rec);
      if (offset >= 0) weDrawCaret(offset, rec);
    }
    gCaretOffset = offset;
  } else {
    erasedropcaret(rec);
  }
}
