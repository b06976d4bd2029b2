// Edit-time redraw, update and scrolling of text records.
#include "textengine/editing/txupdate.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform//gui/draw/copybits.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txhooks.h"
#include "textengine/txdraw.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Limits a coordinate to the 16-bit range of a Rect, so that a long text's far offsets do not wrap
// around.
SInt16 narrow(SInt32 v) { return SInt16(std::clamp<SInt32>(v, -32767, 32767)); }
// Relies on a closing entry after the last line, whose origin is the height of all the lines.
SInt32 textHeight(TXHandle rec) { return TXLines(rec)[(*rec)->nLines].lineOrigin; }

// Erases what lies below the last line inside the bounds.
void eraseBelowText(const Rect& bounds, TXHandle rec) {
  Rect below = bounds;
  // With the text ending at 80, bounds of 50 to 100 are erased from 80 down. If the text reaches
  // past the bounds, the rectangle is empty and nothing is erased.
  below.top = std::max<SInt16>(bounds.top, narrow((*rec)->destRect.top + textHeight(rec)));
  if (below.top < below.bottom) InvokeTXEraseUPP(&below, rec, (*rec)->eraseHook);
}

void drawRegion(RgnHandle area, Boolean wholeView, TXHandle rec) {
  Rect bounds;
  GetRegionBounds(area, &bounds);
  const SInt32 top = (*rec)->destRect.top;
  // A rectangle's bottom is exclusive, so the last line is looked up one pixel above it.
  const SInt32 first = _TXPixelToLine(bounds.top - top, rec), last = _TXPixelToLine(bounds.bottom - 1 - top, rec);
  _TXDrawLines(first, last, wholeView, rec);
  eraseBelowText(bounds, rec);
}

// Shows the selection again over lines just drawn. A range is cut to the part inside start to end,
// so highlighting elsewhere is not touched; a caret at either end still counts.
void showSelection(SInt32 start, SInt32 end, TXHandle rec) {
  const SInt32 selStart = (*rec)->selStart, selEnd = (*rec)->selEnd;
  if (selStart < selEnd) {
    const SInt32 a = std::max(start, selStart), b = std::min(end, selEnd);
    if (a < b) _TXHiliteRange(a, b, rec);
  } else if (((*rec)->flags & flagCaretVisible) && selStart >= start && selStart <= end) {
    _TXDrawCaret(selStart, _TXShownCaretDirection(rec), false, rec);
  }
}

}  // namespace

// Lays out the lines around an edit again, then redraws from the first affected line. Inhibiting
// recalculation skips everything, while inhibiting redraw still brings the layout up to date.
OSErr _TXRedraw(SInt32 start, SInt32 end, TXHandle rec) {
  if (featureOn(rec, featureInhibitRecal)) return noErr;
  // The old height must be read before the line breaks change, to know how far down old text may
  // still show.
  const SInt32 oldHeight = textHeight(rec);
  SInt32 first = TXOffsetToLine(start, rec), last = TXOffsetToLine(end, rec);
  if (OSErr err = _TXRecalBreaks(&first, &last, rec)) return err;
  _TXRecalSlops(first, last, rec);
  if (featureOn(rec, featureInhibitRedraw)) return noErr;
  const SInt32 newHeight = textHeight(rec);
  const SInt32 lastLine = std::min(last + 1, (*rec)->nLines);
  // With an unchanged height, drawing stops below the last affected line. Otherwise it covers the
  // taller of the two texts: shrinking from 100 to 80 repaints down to 100, which clears the
  // leftover lines.
  const SInt32 bottom = oldHeight == newHeight ? TXLines(rec)[lastLine].lineOrigin : std::max(oldHeight, newHeight);
  const SInt32 destTop = (*rec)->destRect.top;
  Rect area{narrow(destTop + TXLines(rec)[first].lineOrigin), -32767, narrow(destTop + bottom), 32767};
  Rect view;
  TXLongRectToRect(&(*rec)->viewRect, &view);
  // Text wholly outside the view needs no drawing, but the selection may still be scrolled into
  // view below.
  if (SectRect(&area, &view, &area)) {
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    if ((*rec)->port) SetPort((*rec)->port);
    RgnHandle savedClip = NewRgn(), savedVis = NewRgn(), narrowed = NewRgn();
    if (!savedClip || !savedVis || !narrowed) {
      _TXForgetRgn(&savedClip);
      _TXForgetRgn(&savedVis);
      _TXForgetRgn(&narrowed);
      SetPort(savedPort);
      return memFullErr;
    }
    GrafPtr port = CurrentPort();
    GetClip(savedClip);
    GetPortVisibleRegion(port, savedVis);
    // Both the clip and the visible region are narrowed to the area, each intersected with its old
    // value, so drawing can only shrink. Both are put back before the port is switched back.
    RectRgn(narrowed, &area);
    SectRgn(narrowed, savedClip, narrowed);
    SetClip(narrowed);
    RectRgn(narrowed, &area);
    SectRgn(narrowed, savedVis, narrowed);
    SetPortVisibleRegion(port, narrowed);
    const SInt32 firstDrawn = _TXPixelToLine(area.top - destTop, rec);
    const SInt32 lastDrawn = _TXPixelToLine(area.bottom - 1 - destTop, rec);
    _TXDrawLines(firstDrawn, lastDrawn, true, rec);
    eraseBelowText(area, rec);
    showSelection(std::max<SInt32>(TXLines(rec)[firstDrawn].lineStart - 1, 0), TXLines(rec)[lastDrawn + 1].lineStart,
                  rec);
    SetClip(savedClip);
    SetPortVisibleRegion(port, savedVis);
    DisposeRgn(savedClip);
    DisposeRgn(savedVis);
    DisposeRgn(narrowed);
    SetPort(savedPort);
  }
  // During tracking the view is left where it is.
  if (!((*rec)->flags & flagTracking)) TXSelView(rec);
  return noErr;
}

// Draws the part of the view inside updateRgn, or the whole view when it is null. The port, clip
// and drawing flag are set for the drawing and put back at the end.
void TXUpdate(RgnHandle updateRgn, TXHandle rec) {
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  if ((*rec)->port) SetPort((*rec)->port);
  GrafPtr port = CurrentPort();
  RgnHandle savedClip = NewRgn(), area = NewRgn();
  if (!port || !savedClip || !area) {
    _TXForgetRgn(&savedClip);
    _TXForgetRgn(&area);
    SetPort(savedPort);
    return;
  }
  GetClip(savedClip);
  SectRgn(savedClip, (*rec)->viewRgn, area);
  if (updateRgn) SectRgn(area, updateRgn, area);
  const bool printing = (*rec)->flags & flagPrinting;
  // While printing, the port's own clip stays in force.
  if (!printing) SetClip(area);
  mainglobals.fielddrawing = 1;
  if (!EmptyRgn(area)) {
    drawRegion(area, updateRgn == nullptr, rec);
    const SInt32 selStart = (*rec)->selStart, selEnd = (*rec)->selEnd;
    // The selection comes after the lines, since drawing them paints over it.
    if (selStart < selEnd) {
      _TXHiliteRange(selStart, selEnd, rec);
    } else if ((*rec)->flags & flagCaretVisible) {
      _TXDrawCaret(selStart, _TXShownCaretDirection(rec), false, rec);
    }
  }
  mainglobals.fielddrawing = 0;
  SetClip(savedClip);
  if (!printing) {
    if (WindowRef window = GetWindowFromPort(port)) ValidWindowRgn(window, (*rec)->viewRgn);
  }
  DisposeRgn(savedClip);
  DisposeRgn(area);
  SetPort(savedPort);
}

// Moves the text by h and v, where positive values move it right and down, reusing the pixels that
// stay visible.
void TXScroll(SInt32 h, SInt32 v, TXHandle rec) {
  if (h == 0 && v == 0) return;
  if (((*rec)->flags & flagTracking) && !mainglobals.notrackingscrolllimit) {
    const SInt32 step = mainglobals.fieldscrollstep;
    // While tracking, only the direction counts: with a step of 10, an h of -200 becomes -10.
    if (h) h = h > 0 ? step : -step;
    if (v) v = v > 0 ? step : -step;
  }
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  if ((*rec)->port) SetPort((*rec)->port);
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  // The caret is dealt with before the pixels move, or scrolling would carry its image along.
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  const bool outline = !((*rec)->flags & flagActive) && featureOn(rec, featureOutlineHilite);
  if (outline) {
    _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
    (*rec)->features &= ~(1u << featureOutlineHilite);
  }
  LongRect& dest = (*rec)->destRect;
  // The destination moves before anything is drawn, because TXUpdate places the lines by it.
  dest.top += v;
  dest.bottom += v;
  dest.left += h;
  dest.right += h;
  Rect box;
  GetRegionBounds((*rec)->viewRgn, &box);
  // Once the distance reaches the view's size on either axis, no old pixels can be reused and the
  // whole view is drawn.
  if (std::abs(h) < box.right - box.left && std::abs(v) < box.bottom - box.top) {
    if (RgnHandle uncovered = NewRgn()) {
      ScrollRect(&box, SInt16(h), SInt16(v), uncovered);
      TXUpdate(uncovered, rec);
      DisposeRgn(uncovered);
    }
  } else {
    TXUpdate(nullptr, rec);
  }
  if (outline) {
    (*rec)->features |= 1u << featureOutlineHilite;
    _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  }
  SetPort(savedPort);
}

// Limits vertical scrolling to the text's ends; h passes unchanged. With the view at 0 to 100 and
// the text at -50 to 250, a v of 80 becomes 50 and one of -200 becomes -150.
void TXPinScroll(SInt32 h, SInt32 v, TXHandle rec) {
  const LongRect& view = (*rec)->viewRect;
  const LongRect& dest = (*rec)->destRect;
  if (v > 0) v = std::min(v, std::max<SInt32>(view.top - dest.top, 0));
  if (v < 0) v = std::max(v, std::min<SInt32>(view.bottom - dest.bottom, 0));
  TXScroll(h, v, rec);
}

Boolean _TXScrollIntoView(SInt32 offset, TXHandle rec) {
  Boolean scrolled = false;
  if (featureOn(rec, featureAutoScroll)) {
    LongPoint p{};
    SInt16 height = 0;
    TXGetPoint(offset, 1, &p, &height, rec);
    const LongRect view = (*rec)->viewRect, dest = (*rec)->destRect;
    SInt32 v = 0, h = 0;
    if (p.v + height > view.bottom) {
      // Scrolls just far enough to show the line's bottom: a line at 110 of height 12 in a view
      // ending at 100 gives -22.
      v = view.bottom - (p.v + height);
    } else if (p.v < view.top) {
      v = view.top - p.v;
    }
    // The top limit is applied last, so a text shorter than the view lines up with the view's top.
    if (v) v = std::min(std::max(v, view.bottom - dest.bottom), view.top - dest.top);
    if (p.h < view.left + 1 || p.h >= view.right) {
      // Sideways the offset is brought to the middle of the view rather than its edge, then
      // limited to the text's sides, with the left side winning.
      h = (view.left + view.right) / 2 - p.h;
      h = std::max(h, view.right - dest.right);
      h = std::min(h, view.left - dest.left);
    }
    if (h || v) {
      TXScroll(h, v, rec);
      (*rec)->flags |= flagHeightChanged;
      scrolled = true;
    }
  }
  // The flag may also have been set before this call, so the scroll procedure can run even when
  // nothing scrolled here.
  if ((*rec)->flags & flagHeightChanged) {
    if ((*rec)->scrollProc) InvokeTXScrollUPP(rec, (*rec)->scrollProc);
    (*rec)->flags &= ~flagHeightChanged;
  }
  return scrolled;
}

Boolean TXSelView(TXHandle rec) {
  // Follows the end of the selection opposite the anchor.
  return _TXScrollIntoView(((*rec)->flags & flagAnchorAtEnd) ? (*rec)->selStart : (*rec)->selEnd, rec);
}
