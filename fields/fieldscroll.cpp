// The open field's scroll bar and scrolling, and mouse-downs in the open field.
#include "fields/fieldscroll.h"

#include <algorithm>

#include "commands/findstate.h"
#include "exchange/drag/textdrag.h"
#include "fields/fielddrawing.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/rulercontrol.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/screenlock.h"
#include "script/messagesend.h"
#include "shell/doubleclick.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txgeometry.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Keeps a field's scroll bar, its stored scroll and its text position in step, and routes
// mouse-downs in the open field. The bar is a control tagged onto the text record; controlup
// brings it out with a fresh range and puts it in globcontrol, and controldown saves its value as
// the field's scroll and parks it. Between the two, the bar's action procedure changes the value
// and scrolltext moves the text to match. Scrolling inside the text engine comes back through the
// scroll callback, which redraws the bar. globscroll records that text moved, so that scrollclick
// can send scrollField at the end.
constexpr OSType kOwner = fourcc("JOVR"), kBarTag = fourcc("scrl");
constexpr UInt32 kAllowDrag = 0x10000;
// A text click that no embedded object answered: the click goes on.
constexpr short kGoOn = -32768;
// Empty, so a bar placed here covers nothing; as a clip it suppresses drawing while a control is
// moved.
constexpr Rect kParked{0, 0, 0, 0};
// Unlike the parked rectangle this one keeps a size, 16 by 16, far outside the visible area.
constexpr Rect kOutOfSight{-32016, -32016, -32000, -32000};

ControlRef globcontrol = nullptr;
SInt16 globscroll = 0;

// The bar starts invisible with an empty range, which the callers fill in. The tag lets
// fieldscrollbar find it again, so later calls reuse it instead of making another.
ControlRef makebar(TXHandle rec, WindowRef window, const Rect& r) {
  ControlRef c = NewControl(window, &r, reinterpret_cast<ConstStr255Param>(""), false, 0, 0, 0,
                            kControlScrollBarLiveProc, 0);
  if (c) TXSetProperty(kOwner, kBarTag, sizeof c, &c, rec);
  return c;
}

WindowRef portwindow() {
  GrafPtr port = nullptr;
  GetPort(&port);
  return GetWindowFromPort(port);
}

// The limits go first because the control pins its value to them: with an old range of 0 to 0, a
// value of 50 set first would be cut to 0.
void setrange(ControlRef c, SInt32 value, SInt32 minimum, SInt32 maximum) {
  SetControl32BitMinimum(c, minimum);
  SetControl32BitMaximum(c, maximum);
  SetControl32BitValue(c, value);
}

// Saves the clip and clips to the rectangle within the card's interior.
struct clipguard {
  RgnHandle saved = NewRgn();
  explicit clipguard(const Rect& r) {
    GetClip(saved);
    Rect interior{}, clip{};
    getinterior(&interior);
    SectRect(&r, &interior, &clip);
    ClipRect(&clip);
  }
  // Runs on early returns too, so scrollclick can leave from inside its clipped block.
  ~clipguard() {
    SetClip(saved);
    DisposeRgn(saved);
  }
};

short sendscrollfield(Handle list) {
  Str255 message;
  CopyCStringToPascal("scrollField", message);
  return spotsend(kLockOrdinary, list, mainglobals.openfield, message,
                  static_cast<WindowRef>(mainglobals.openfieldwindow));
}

// An embedded object's click answered: its result, the click then finished.
bool objectclickdone(short* result, SInt16* done) {
  // An object has answered when it left a result or set the click count to 1. The count is needed
  // because an answer may itself be 0, which is also why kGoOn is not 0.
  if (mainglobals.fieldobjectresult == 0 && mainglobals.fieldobjectclicks != 1) {
    mainglobals.fieldobjectclicks = 0;
    return false;
  }
  *result = mainglobals.fieldobjectresult;
  mainglobals.fieldobjectresult = mainglobals.fieldobjectclicks = 0;
  // Takes back the 1 that clicktext stored before it knew whether an object had answered.
  if (done) *done = 0;
  return true;
}

// Works on a copy, so what the drawing changes in the spot does not reach the field's list entry.
void redrawruler(const spot& s, TXHandle rec) {
  spot copy = s;
  wefakerulercontrol(&copy, rec);
}

// The click count is cleared before TXClick and read after it, so what is found there belongs to
// this click. The ruler is redrawn for ordinary text clicks, since the selection may now be in
// another paragraph.
short clicktext(const spot& s, TXHandle rec, Point pt, SInt16* done) {
  mainglobals.fieldobjectclicks = 0;
  TXClick(pt, UInt16(mainglobals.theevent.modifiers), mainglobals.theevent.when, rec);
  if (done) *done = 1;
  short result = 0;
  if (objectclickdone(&result, done)) return result;
  redrawruler(s, rec);
  return kGoOn;
}

// A press in the ruler strip; an indent it changed is a change of the field, to be saved.
void rulerpress(Handle list, TXHandle rec, Point pt) {
  if (!runrulercontrol(list, pt)) return;
  SetTXRecDirtyFlag(rec, 1);
  mainglobals.openfieldchanged = 1;
}

// The tests run left to right, so DragText is not called unless dragging is on both for the
// program and for this field. True means the press was used up by the drag.
bool dragstarted(spot* s) {
  return mainglobals.allowdnd && (s->flags & kAllowDrag) && DragText(s) != 0;
}

// Handles the two styles without a scroll bar. A locked field ignores the press; otherwise a drag
// is tried first, then the ruler, then the text. The scroll callback is taken off before the text
// click because there is no bar to follow it.
short flatclick(Handle list, spot& s, TXHandle rec, Point pt, SInt16* done) {
  if (mainglobals.openfieldlocked) return 0;
  dclick(pt, mainglobals.theevent.when);
  if (s.type == styletextfield && dragstarted(&s)) return 0;
  Rect ruler{};
  rulercontrolrect(&s, &ruler);
  if (fieldhasruler(&s) && PtInRect(pt, &ruler)) {
    clipguard clip(s.rect);
    rulerpress(list, rec, pt);
    return 0;
  }
  TXRemoveScrollCallbackHook(rec);
  const short result = clicktext(s, rec, pt, done);
  return result == kGoOn ? 0 : result;
}

}  // namespace

void TXInstallScrollCallbackHook(TXHandle rec) {
  const TXScrollProcPtr proc = PobjRTwescrollcallbackproc;
  TXSetInfo(fourcc("scrl"), &proc, rec);
}

void TXRemoveScrollCallbackHook(TXHandle rec) {
  const TXScrollProcPtr none = nullptr;
  TXSetInfo(fourcc("scrl"), &none, rec);
}

ControlRef fieldscrollbar(TXHandle rec) {
  ControlRef c = nullptr;
  SInt32 size = 0;
  if (rec == nullptr || TXGetProperty(kOwner, kBarTag, sizeof c, &size, &c, rec) != noErr || size != sizeof c)
    return nullptr;
  // The tag can outlive its control, for example when the window that owned it is gone; null then
  // makes the callers create a new bar.
  return IsValidControlHandle(c) ? c : nullptr;
}

// Needs the open field and its record. With place 0 an existing bar stays where it is and a new
// one is made parked. On an early return the outputs are untouched, so callers preset them or test
// globcontrol.
void controlup(Handle list, SInt32* value, SInt32* minimum, SInt32* maximum, short place) {
  const TXHandle rec = mainglobals.openfieldrec;
  spot* s = openfieldspot(list);
  if (s == nullptr || rec == nullptr) return;
  SInt32 v = 0, lo = 0, hi = 0, page = 0;
  // Pinning is left off while the mouse is tracking in the text.
  recalcfldscroll(list, mainglobals.openfield, rec, 0, ((*rec)->flags & flagTracking) == 0, &v, &lo, &hi, &page);
  // Fetched again because the call above may have moved the list's memory.
  s = openfieldspot(list);
  Rect r = kParked;
  if (place) controlrect(s, &r);
  ControlRef c = fieldscrollbar(rec);
  if (c == nullptr) c = makebar(rec, static_cast<WindowRef>(mainglobals.openfieldwindow), r);
  if (c == nullptr) return;
  globcontrol = c;
  if (place) SetControlBounds(c, &r);
  setrange(c, v, lo, hi);
  // Made visible without drawing: an invisible control would not answer TestControl.
  SetControlVisibility(c, true, false);
  SetControlViewSize(c, page);
  if (value) *value = v;
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
}

void controldown(Handle list) {
  if (globcontrol == nullptr) return;
  RgnHandle saved = NewRgn();
  GetClip(saved);
  Rect former{};
  GetControlBounds(globcontrol, &former);
  // The control holds the scroll while it is up, so its value is saved before the bar is let go.
  if (spot* s = openfieldspot(list)) setfieldscroll(s, GetControl32BitValue(globcontrol));
  ClipRect(&kParked);
  SetControlBounds(globcontrol, &kParked);
  globcontrol = nullptr;
  // Moving the bar can mark its old place for redrawing; validating that rectangle avoids a
  // needless update.
  if (WindowRef w = portwindow()) ValidWindowRect(w, &former);
  SetClip(saved);
  DisposeRgn(saved);
}

// Serves a field given by list and index, open or not, and leaves globcontrol alone. The scroll
// range is recomputed for every style, but the two scrolling styles alone get a bar. A new bar
// goes into the current port's window, so the caller must have set that port.
void updatewescrollbar(Handle list, SInt16 index, SInt32* value, SInt32* minimum, SInt32* maximum, TXHandle rec) {
  if (list == nullptr || index < 0 || index >= countof<spot>(list)) return;
  if (rec == nullptr) rec = static_cast<TXHandle>(recordsof<spot>(list)[index].liverecord);
  if (rec == nullptr) return;
  SInt32 v = 0, lo = 0, hi = 0, page = 0;
  recalcfldscroll(list, index, rec, 0, 0, &v, &lo, &hi, &page);
  spot& s = recordsof<spot>(list)[index];
  if (s.type != styletextfield2 && s.type != stylelistfield2) return;
  Rect r{};
  controlrect(&s, &r);
  ControlRef c = fieldscrollbar(rec);
  if (c == nullptr) c = makebar(rec, portwindow(), r);
  if (c == nullptr) return;
  setrange(c, v, lo, hi);
  SetControlViewSize(c, page);
  SetControlBounds(c, &r);
  SetControlVisibility(c, true, false);
  DrawControlInCurrentPort(c);
  // Read back from the control, so the caller and the field get the value after pinning.
  if (value) *value = GetControl32BitValue(c);
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
  setfieldscroll(&s, GetControl32BitValue(c));
  // The drawn image stays on screen while the control is hidden and moved away; hiding it first
  // keeps the move from drawing.
  SetControlVisibility(c, false, false);
  SetControlBounds(c, &kOutOfSight);
}

// Leaves the port set to the field's window, so a caller that needs its own port must restore it,
// as the scroll callback does.
void calfieldrect(Handle list) {
  const TXHandle rec = mainglobals.openfieldrec;
  spot* s = openfieldspot(list);
  if (s == nullptr || rec == nullptr || !fieldcanscroll(s)) return;
  const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow);
  SetPort(GetWindowPort(window));
  Rect bar{};
  controlrect(s, &bar);
  clipguard clip(bar);
  SInt32 value = 0, minimum = 0, maximum = 0;
  controlup(list, &value, &minimum, &maximum, 1);
  ControlRef c = globcontrol;
  if (c == nullptr) return;
  // A bar with nothing to scroll has no range; in an inactive window the bar is only shown
  // inactive, its range kept, since the field's scroll is read back from it.
  if (maximum < 1) maximum = 0;
  HiliteControl(c, maximum < 1 || !IsWindowHilited(window) ? kControlInactivePart : kControlNoPart);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  // With a bare caret, the value shifts by as much as the caret's line lies outside the visible
  // band. For a band of 100 to 300, a caret at 80 takes 20 off; one at 290 with a 15 point line
  // adds 5.
  if (start == end) {
    LongPoint caret{};
    SInt16 lineheight = 0;
    TXGetPoint(start, 0, &caret, &lineheight, rec);
    const SInt32 line = TXOffsetToLine(start, rec);
    const SInt32 height = TXGetHeight(line, line + 1, rec);
    if (caret.v < pintop())
      value -= pintop() - caret.v;
    else if (caret.v + height > pinbot())
      value += caret.v + height - pinbot();
  }
  value = std::max(std::min(value, maximum), minimum);
  setrange(c, value, minimum, maximum);
  SetControlBounds(c, &bar);
  SetControlVisibility(c, true, false);
  DrawControlInCurrentPort(c);
  ClipRect(&kParked);
  SetControlBounds(c, &kParked);
  SetControlVisibility(c, false, false);
  // The bar is already parked and hidden, so what remains is to save its value and clear
  // globcontrol.
  controldown(list);
}

// TrackControl calls this repeatedly while the button is down. A step may overshoot, since the
// control pins it: value 5 less a step of 16 is -11, stored as 0. For the thumb the value is
// already set, so just the text has to follow.
void PcreateRTcontrollscroll(ControlRef control, SInt16 part) {
  SInt32 value = GetControl32BitValue(control);
  const SInt32 step = mainglobals.fieldscrollstep, page = pinbot() - pintop();
  switch (part) {
    case kControlUpButtonPart:
      if (value < 1) return;
      value -= step;
      break;
    case kControlDownButtonPart:
      if (value >= GetControl32BitMaximum(control)) return;
      value += step;
      break;
    case kControlPageUpPart: value -= page; break;
    case kControlPageDownPart: value += page; break;
    case kControlIndicatorPart: break;
    default: return;
  }
  SetControl32BitValue(control, value);
  scrolltext();
}

void scrolltext() {
  clearfind();
  const TXHandle rec = mainglobals.openfieldrec;
  if (globcontrol == nullptr || rec == nullptr) return;
  const SInt32 value = GetControl32BitValue(globcontrol);
  // The text's top sits above the visible top by the scroll value. With pintop 40 and value 100
  // the target is -60; from a top of -44 the text moves by -16, upward.
  const SInt32 target = pintop() - value;
  const SInt32 top = (*rec)->destRect.top;
  if (top == target) return;
  Pattern white{};
  BackPat(GetQDGlobalsWhite(&white));
  TXScroll(0, target - top, rec);
  // Back at the very top, the margin strip between the view's top and the text's top is erased, as
  // it may still hold scrolled text.
  if (value == 0 && (*rec)->eraseHook) {
    const LongRect view = (*rec)->viewRect;
    LongRect strip{view.top, view.left, (*rec)->destRect.top, view.right};
    Rect r{};
    TXLongRectToRect(&strip, &r);
    if (r.bottom > r.top) (*rec)->eraseHook(&r, rec);
  }
  // Reached when the text really moved; an unchanged position returned earlier.
  globscroll = 1;
}

// The work is done under a screen lock so that bar, text and ruler appear together. While the
// mouse is tracking, the bar alone is refreshed. Otherwise the view is invalidated and updated at
// once, except in a metal window, where the invalid area is left for a later update.
void PobjRTwescrollcallbackproc(TXHandle rec) {
  Handle list = mainglobals.openfieldspots;
  if (rec == nullptr || openfieldspot(list) == nullptr) return;
  const bool tracking = ((*rec)->flags & flagTracking) != 0;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort((*rec)->port);
  lockscreen();
  setstandarderaseprocs((*rec)->port);
  if (GetScrollBarFlag(rec)) {
    calfieldrect(list);
    if (!tracking) {
      const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow);
      Rect view{};
      TXLongRectToRect(&(*rec)->viewRect, &view);
      InvalWindowRect(window, &view);
      wind entry{};
      const bool metal = getwind(window, &entry) && entry.windowrecord &&
                         recordsof<windowobject>(entry.windowrecord)->style == windowstylemetal;
      if (!metal) TXUpdate(nullptr, rec);
    }
  }
  if (!tracking)
    if (const spot* s = openfieldspot(list); s && fieldhasruler(s)) redrawruler(*s, rec);
  unlockscreen();
  SetPort(saved);
}

short scrollclick(Handle list, Point pt, SInt16* done) {
  if (done) *done = 0;
  globscroll = 0;
  const spot* open = openfieldspot(list);
  const TXHandle rec = mainglobals.openfieldrec;
  if (open == nullptr || rec == nullptr) return 0;
  // A copy, because tracking and object handlers can move the list while its fields are still
  // needed.
  spot s = *open;
  mainglobals.fieldobjectresult = 0;
  if (s.type == styletextfield || s.type == stylelistfield) return flatclick(list, s, rec, pt, done);
  Rect ruler{}, bar{};
  rulercontrolrect(&s, &ruler);
  controlrect(&s, &bar);
  {
    clipguard clip(s.rect);
    // Tested before the lock, so a locked field can still be scrolled.
    if (PtInRect(pt, &bar)) {
      controlup(list, nullptr, nullptr, nullptr, 1);
      if (globcontrol != nullptr && TestControl(globcontrol, pt) != kControlNoPart) {
        mainglobals.trackedcontrol = globcontrol;
        TrackControl(globcontrol, pt, PcreateRTcontrollscroll);
        mainglobals.trackedcontrol = nullptr;
      }
      // Balances controlup even when no part was hit, so globcontrol does not stay set.
      controldown(list);
    } else if (fieldhasruler(&s) && PtInRect(pt, &ruler)) {
      rulerpress(list, rec, pt);
    } else if (mainglobals.openfieldlocked) {
      return 0;
    } else if (fieldcanscroll(&s) && dragstarted(&s)) {
      return 0;
    } else {
      controlup(list, nullptr, nullptr, nullptr, 1);
      // Lets the bar follow when selecting beyond the edge scrolls the text.
      TXInstallScrollCallbackHook(rec);
      dclick(pt, mainglobals.theevent.when);
      const short result = clicktext(s, rec, pt, done);
      controldown(list);
      if (result != kGoOn) {
        // The object may have held the click for some time, so both click times restart from now.
        dclick(pt, TickCount());
        (*rec)->clickTime = TickCount();
        return result;
      }
    }
    Rect interior{};
    getinterior(&interior);
    // Drops redraws that moving the bar asked for; done outside the block, once the old clip is
    // back.
    if (WindowRef w = portwindow()) ValidWindowRect(w, &interior);
  }
  // Sent last, when controldown has already stored the new scroll for the handler to read.
  return globscroll ? sendscrollfield(list) : 0;
}
