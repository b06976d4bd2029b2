// Caret, hilite and activation of text records.
#include "textengine/editing/txhilite.h"

#include "platform/core/clock.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/caretstyle.h"
#include "shell/globals.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txdraw.h"
#include "textengine/txfonts.h"
#include "textengine/txhooks.h"
#include "textengine/txgeometry.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "textengine/txmemory.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"

#include <algorithm>

// Draws the caret and the selection by inverting pixels, so a second identical drawing takes the
// first one off the screen. The state that says what is on screen lives in the record's flags:
// active, caret visible, and the side the caret was shown on. TXIdle drives the caret by calling
// the blink once the caret time has passed. Activation and deactivation draw the hilite once
// before and once after the active flag changes, because that flag selects between a filled hilite
// and an outline. The hilite region is collected from framed rectangles, and bidirectional text
// adds them segment by segment.
UInt32 (*_txCaretTicks)() = TickCount;

namespace {

constexpr OSType kOwnerJOVR = fourcc("JOVR");
constexpr OSType kBlockCaretTag = fourcc("blok");
constexpr UInt8 kNonBreakingSpace = 0xCA;
constexpr UInt32 kSleepForever = 0x7FFFFFFF;

// Long coordinates are pinned to what a Rect holds instead of wrapping: 40000 becomes 32767, so a
// far edge stays on its own side of the view.
SInt16 narrow(SInt32 v) { return SInt16(std::clamp<SInt32>(v, -32767, 32767)); }

// Port current and clip narrowed to the view region while alive; both restored after.
class ViewClip {
 public:
  // The port is switched before GetClip, so the saved clip is that of the record's port. If no
  // region can be made, the clip stays as it was.
  explicit ViewClip(TXHandle rec) : saveClip_(NewRgn()) {
    GetPort(&savedPort_);
    if ((*rec)->port) SetPort((*rec)->port);
    if (!saveClip_ || !CurrentPort()) return;
    GetClip(saveClip_);
    if (RgnHandle clip = NewRgn()) {
      SectRgn(saveClip_, (*rec)->viewRgn, clip);
      SetClip(clip);
      DisposeRgn(clip);
    }
  }
  // The clip goes back before the port does, since it belongs to the record's port and SetClip
  // acts on the current one.
  ~ViewClip() {
    if (saveClip_) {
      if (CurrentPort()) SetClip(saveClip_);
      DisposeRgn(saveClip_);
    }
    SetPort(savedPort_);
  }
  ViewClip(const ViewClip&) = delete;
  ViewClip& operator=(const ViewClip&) = delete;

 private:
  GrafPtr savedPort_ = nullptr;
  RgnHandle saveClip_;
};

// Measures the character at offset in the font and size of its run. A return or the end of the
// text has no width to show, so a non-breaking space stands in. The result is at least 2: a
// character 7 wide gives 8, a zero-width one gives 2.
SInt16 blockCaretWidth(SInt32 offset, TXHandle rec) {
  TXRunInfo run;
  _TXGetExtRunInfo(offset, &run, rec);
  TXPortTextState state((*rec)->port);
  TextFont(run.runStyle.tsFont);
  TextSize(run.runStyle.tsSize);
  const bool plain = offset < (*rec)->textLength && TXTextPtr(rec)[offset] != 13;
  const SInt16 width = CharWidth(plain ? UInt8(TXTextPtr(rec)[offset]) : kNonBreakingSpace);
  return SInt16(std::max<SInt16>(width, 1) + 1);
}

// 0 for a left-to-right paragraph, -1 for a right-to-left one.
SInt16 paragraphDirection(SInt32 offset, TXHandle rec) {
  TXParaInfo paragraph{};
  TXGetParaInfo(_TXPinInRange(offset, 0, (*rec)->textLength), &paragraph, rec);
  return paragraph.paraRuler.direction == -1 ? -1 : 0;
}

// Called while a region is open, so FrameRect adds to the region instead of drawing. Empty or
// reversed rectangles are dropped, including those whose edges meet after narrowing.
void frameRect(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) {
  const Rect r{narrow(top), narrow(left), narrow(bottom), narrow(right)};
  if (r.right > r.left && r.bottom > r.top) FrameRect(&r);
}

// One line of a bidirectional selection, framed piece by piece where its characters are drawn.
struct HiliteLine {
  SInt32 start, end;       // the selection
  bool beganEarlier;       // the selection began on an earlier line
  bool goesOn;             // and goes on past this line
  bool rightToLeft;        // the paragraph's direction
  SInt32 top, bottom, pen = 0;
};

// Called for the segments of one line; h.pen carries the left edge of the current segment from one
// call to the next, so it must advance even where nothing is selected.
Boolean SLCollectHiliteRgn(const TXLineEntry* line, const TXStyleAttributes* style, const TXRuler* ruler,
                           const char* text, SInt32 segmentStart, SInt32 length, SInt16 position, TXHandle rec,
                           void* data) {
  HiliteLine& h = *static_cast<HiliteLine*>(data);
  const LongRect& dest = (*rec)->destRect;
  if (position == kTXOnlySegment || position == kTXFirstSegment) {
    h.pen = dest.left + _TXCalcPenIndent(line, ruler, rec);
    // The margin left of the text belongs to the line's start in a left-to-right paragraph but to
    // its end in a right-to-left one, so a different flag decides whether it is filled. The right
    // margin below mirrors this.
    if (h.rightToLeft ? h.goesOn : h.beganEarlier) frameRect(h.top, dest.left, h.bottom, h.pen);
  }
  const SInt32 segmentEnd = segmentStart + length;
  const SInt32 from = std::max(h.start, segmentStart), to = std::min(h.end, segmentEnd);
  if (style->tsObject) {
    const SInt32 width = (**style->tsObject).size.h;
    // An object is hilited whole or not at all.
    if (h.start <= segmentStart && segmentEnd <= h.end) frameRect(h.top, h.pen, h.bottom, h.pen + width);
    h.pen += width;
  } else {
    const auto at = [&](SInt32 offset) {
      return InvokeTXCharToPixelUPP(text, length, 0, offset - segmentStart, 0, position, h.pen, rec,
                                    (*rec)->charToPixelHook);
    };
    if (from < to) {
      const SInt32 a = at(from), b = at(to);
      // In a right-to-left run the later offset lies further left, say a = 30 and b = 10, so the
      // edges are put in order first.
      frameRect(h.top, h.pen + std::min(a, b), h.bottom, h.pen + std::max(a, b));
    }
    h.pen += _TXMeasureCharToPixel(text, length, 0, length);
  }
  if (position == kTXOnlySegment || position == kTXLastSegment)
    if (h.rightToLeft ? h.beganEarlier : h.goesOn) frameRect(h.top, h.pen, h.bottom, dest.right);
  return false;
}

// Reads the entry after line, for both the next start and the bottom edge. When the selection ends
// exactly at the next line's start, it runs on to the margin only if more text follows or the text
// ends with a return.
void collectHiliteLine(SInt32 line, SInt32 start, SInt32 end, TXHandle rec) {
  const TXLineEntry* lines = TXLines(rec);
  const SInt32 next = lines[line + 1].lineStart, length = (*rec)->textLength;
  HiliteLine h{start,
               end,
               start < lines[line].lineStart,
               end > next || (end == next && (end < length || _TXEndsWithReturn(rec))),
               paragraphDirection(lines[line].lineStart, rec) == -1,
               (*rec)->destRect.top + lines[line].lineOrigin,
               (*rec)->destRect.top + lines[line + 1].lineOrigin};
  _TXSegmentLoop(line, line, SLCollectHiliteRgn, &h, rec);
}

// The first and last lines segment by segment, the lines between across the whole width.
void collectBidiHilite(SInt32 start, SInt32 end, const LongPoint& a, SInt16 ha, const LongPoint& b, TXHandle rec) {
  const bool afterFinalReturn = end == (*rec)->textLength && _TXEndsWithReturn(rec);
  const SInt32 first = TXOffsetToLine(start, rec), last = TXOffsetToLine(end, rec);
  collectHiliteLine(first, start, end, rec);
  // With the end behind a final return, the last offset stands on an empty line below the text.
  // That case goes on to the full-width strip, which reaches down to b.v, and skips the separate
  // last line.
  if (first == last && !afterFinalReturn) return;
  const LongRect& dest = (*rec)->destRect;
  if (a.v + ha < b.v) frameRect(a.v + ha, dest.left, b.v, dest.right);
  if (!afterFinalReturn) collectHiliteLine(last, start, end, rec);
}

}  // namespace

void _TXGetCaretRect(SInt32 offset, SInt16 direction, Rect* r, TXHandle rec) {
  LongPoint p{};
  SInt16 height = 0;
  TXGetPoint(offset, direction, &p, &height, rec);
  r->top = narrow(p.v);
  // The caret stands one pixel left of the point, except at the left edge of the destination,
  // where it would fall outside: with the edge at 10, a point at 50 gives 49 and a point at 10
  // stays at 10.
  r->left = narrow(p.h > (*rec)->destRect.left ? p.h - 1 : p.h);
  r->bottom = narrow(p.v + height);
  r->right = SInt16(r->left + 1);
  UInt8 block = 0;
  if (TXGetProperty(kOwnerJOVR, kBlockCaretTag, 1, nullptr, &block, rec) != noErr) return;
  // A stored zero means no block caret; the property is removed, so later calls leave at the
  // failed lookup.
  if (block == 0) {
    TXRemoveProperty(kOwnerJOVR, kBlockCaretTag, rec);
    return;
  }
  r->right = SInt16(r->left + blockCaretWidth(_TXPinInRange(offset, 0, (*rec)->textLength), rec));
}

void _TXDrawCaret(SInt32 offset, SInt16 direction, Boolean split, TXHandle rec) {
  ViewClip clip(rec);
  Rect r;
  _TXGetCaretRect(offset, direction, &r, rec);
  if (!split) {
    InvertRect(&r);
    return;
  }
  // The upper half where the offset stands in the given direction, the lower half in the other.
  if (direction != 0 && direction != -1) direction = paragraphDirection(offset, rec);
  Rect lower;
  _TXGetCaretRect(offset, direction == 0 ? -1 : 0, &lower, rec);
  const SInt16 middle = SInt16((r.top + r.bottom) / 2);
  r.bottom = lower.top = middle;
  InvertRect(&r);
  InvertRect(&lower);
}

SInt16 _TXKeyboardCaretDirection() { return _TXIsRightToLeftScript(_TXKeyboardScript()) ? -1 : 0; }

// flagCaretBlinkOff holds the side here, not a blink state: set means the caret was drawn for
// right-to-left.
SInt16 _TXShownCaretDirection(TXHandle rec) {
  if (!((*rec)->flags & flagBidi)) return 1;
  return ((*rec)->flags & flagCaretBlinkOff) ? -1 : 0;
}

void _TXBlinkCaret(TXHandle rec) {
  const UInt32 flags = (*rec)->flags;
  if (!(flags & flagActive)) return;
  // A read-only record never gets a new caret, but one already visible may still be taken off.
  if (featureOn(rec, featureReadOnly) && !(flags & flagCaretVisible)) return;
  // A caret being shown stands on the side the keyboard types; the flag keeps that side so that
  // hiding it inverts the same pixels.
  if ((flags & flagBidi) && !(flags & flagCaretVisible)) {
    if (_TXKeyboardCaretDirection() == -1)
      (*rec)->flags |= flagCaretBlinkOff;
    else
      (*rec)->flags &= ~flagCaretBlinkOff;
  }
  // Drawing and flipping flagCaretVisible belong together; one without the other would leave a
  // stray caret behind.
  _TXDrawCaret((*rec)->selStart, _TXShownCaretDirection(rec), false, rec);
  (*rec)->flags ^= flagCaretVisible;
  (*rec)->caretTime = _txCaretTicks();
}

void TXIdle(UInt32* maxSleep, TXHandle rec) {
  UInt32 sleep = kSleepForever;
  if (((*rec)->flags & flagActive) && (*rec)->selStart == (*rec)->selEnd) {
    const UInt32 caretTime = GetCaretTime();
    const UInt32 due = (*rec)->caretTime + caretTime, now = _txCaretTicks();
    // The signed difference survives the tick counter's wrap: due 5 and now 0xFFFFFFFE give 7
    // ticks still to wait.
    if (SInt32(due - now) > 0) {
      sleep = due - now;
    } else {
      _TXBlinkCaret(rec);
      sleep = caretTime;
    }
  }
  if (maxSleep) *maxSleep = sleep;
}

// Each negative end is replaced on its own by the selection's, then the two are ordered. The
// result is cut to the view region, and equal ends give an empty region.
RgnHandle TXGetHiliteRgn(SInt32 start, SInt32 end, TXHandle rec) {
  RgnHandle rgn = NewRgn();
  if (!rgn) return nullptr;
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  if ((*rec)->port) SetPort((*rec)->port);
  if (start < 0) start = (*rec)->selStart;
  if (end < 0) end = (*rec)->selEnd;
  _TXReorder(&start, &end);
  LongPoint a{}, b{};
  SInt16 ha = 0, hb = 0;
  TXGetPoint(start, 1, &a, &ha, rec);
  TXGetPoint(end, 1, &b, &hb, rec);
  const LongRect& dest = (*rec)->destRect;
  // With auto indent and a tab size set, an end that falls on a line's start is moved to the left
  // edge, so that the hilite takes in the indent.
  if (start < end && ((*rec)->refCon & kTXRefConAutoIndent)) {
    uintptr_t indentSize = 0;
    if (TXGetUserInfo(fourcc("TSIZ"), &indentSize, rec) == noErr && indentSize != 0) {
      if (start == TXLines(rec)[TXOffsetToLine(start, rec)].lineStart) a.h = dest.left;
      if (end == TXLines(rec)[TXOffsetToLine(end, rec)].lineStart) b.h = dest.left;
    }
  }
  OpenRgn();
  if (((*rec)->flags & flagBidi) && start < end) {
    collectBidiHilite(start, end, a, ha, b, rec);
  } else if (a.v == b.v) {
    frameRect(a.v, a.h, a.v + ha, b.h);
  } else {
    frameRect(a.v, a.h, a.v + ha, dest.right);
    if (a.v + ha < b.v) frameRect(a.v + ha, dest.left, b.v, dest.right);
    frameRect(b.v, dest.left, b.v + hb, b.h);
  }
  CloseRgn(rgn);
  SectRgn(rgn, (*rec)->viewRgn, rgn);
  SetPort(savedPort);
  return rgn;
}

void _TXHiliteRange(SInt32 start, SInt32 end, TXHandle rec) {
  if (start == end || mainglobals.quartztextswitch) return;
  const bool active = (*rec)->flags & flagActive;
  // An inactive record shows its selection only with the outline feature.
  if (!active && !featureOn(rec, featureOutlineHilite)) return;
  RgnHandle rgn = TXGetHiliteRgn(start, end, rec);
  if (!rgn) return;
  {
    ViewClip clip(rec);
    PenState pen;
    GetPenState(&pen);
    RGBColor fore, back, hiliteColor, savedHilite;
    GetForeColor(&fore);
    GetBackColor(&back);
    GetPortHiliteColor(CurrentPort(), &savedHilite);
    LMGetHiliteRGB(&hiliteColor);
    // Hilite mode exchanges the background colour with the hilite colour, so both drawings need
    // the same white background to cancel out.
    ForeColor(blackColor);
    BackColor(whiteColor);
    HiliteColor(&hiliteColor);
    PenNormal();
    if (active) {
      PenMode(hilite);
      PaintRgn(rgn);
    } else {
      PenMode(patXor);
      FrameRgn(rgn);
    }
    SetPenState(&pen);
    HiliteColor(&savedHilite);
    RGBForeColor(&fore);
    RGBBackColor(&back);
  }
  DisposeRgn(rgn);
}

void TXActivate(TXHandle rec) {
  if ((*rec)->flags & flagActive) return;
  // Takes off the inactive outline, which must happen while the flag is still clear; the call
  // after the flag is set paints the filled hilite.
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  (*rec)->flags |= flagActive;
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  if ((*rec)->tsmDocument) ActivateTSMDocument((*rec)->tsmDocument);
}

void TXDeactivate(TXHandle rec) {
  if (!((*rec)->flags & flagActive)) return;
  // A composition in progress is confirmed while the record still takes it.
  TXStopInlineSession(rec);
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  // The caret must be hidden before the flag is cleared, as _TXBlinkCaret does nothing for an
  // inactive record and the caret would stay on screen.
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  (*rec)->flags &= ~flagActive;
  // A click after the focus went elsewhere starts afresh: it never completes a double click.
  (*rec)->clickOffset = -1;
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  if ((*rec)->offscreenPort) {
    DisposeGWorld((*rec)->offscreenPort);
    (*rec)->offscreenPort = nullptr;
  }
  if ((*rec)->tsmDocument) DeactivateTSMDocument((*rec)->tsmDocument);
}

Boolean TXIsActive(TXHandle rec) { return ((*rec)->flags & flagActive) != 0; }
