// The user-pane text control: opening and closing its record, its seven pane procedures, the
// text record's click loop, the scroll bar's action and the editing entries.
#include "fields/userpanetext.h"

#include <algorithm>
#include <cstring>

#include "platform/core/bigendian.h"
#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/scrap.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txgeometry.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

namespace {

// Turns a user pane into a scrolling text editor. Its state lives in one handle, stored as the
// reference of both the pane and its scroll bar, so each callback finds it through recordof and
// does no work when there is none. MUUPOpenControl builds that state and installs the pane
// procedures; MUUPCloseControl takes the state apart again. Editing runs inside panedrawing and
// then goes through recalculate, which brings the scroll bar back in step with the text. Two
// file-level variables carry what the callbacks are not passed during a mouse click: the clicked
// pane and the last thumb value.
constexpr SInt16 kScrollBarWidth = 18;
constexpr SInt32 kDestinationHeight = 5000;
constexpr UInt32 kClickLoopWait = 3;
constexpr UInt32 kFontFaceSize = kTXCopyFont | kTXCopyFace | kTXCopySize;
constexpr ControlPartCode kTextPart = 1, kScrollBarPart = 2;

// The pane of the click the text record is tracking, for its click loop.
userpanetexthandle clickedpane = nullptr;
// The scroll bar's value when thumb tracking began or last moved.
SInt32 previousthumbvalue = 0;

// Works for the pane and for its scroll bar, which hold the same handle. A closed pane has
// reference 0 and gives null, which callers treat as having nothing to do.
userpanetexthandle recordof(ControlRef control) {
  if (!IsValidControlHandle(control)) return nullptr;
  auto h = reinterpret_cast<userpanetexthandle>(GetControlReference(control));
  return h && *h ? h : nullptr;
}

// Every drawing or editing step runs in the pane's port, black on white, with the colours and
// pen put back afterwards.
class panedrawing {
 public:
  explicit panedrawing(const userpanetext& p) {
    GetPort(&saved_);
    SetPort(reinterpret_cast<GrafPtr>(p.port));
    // Read only after the port is switched, because the colours and pen saved here are those of
    // the pane's port.
    GetForeColor(&fore_);
    GetBackColor(&back_);
    GetPenState(&pen_);
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&black);
    RGBBackColor(&white);
  }
  ~panedrawing() {
    // The colours and pen go back before the port does; after SetPort they would land in the
    // caller's port instead.
    RGBForeColor(&fore_);
    RGBBackColor(&back_);
    SetPenState(&pen_);
    SetPort(saved_);
  }
  // A copy would restore the same state a second time, so copying is ruled out.
  panedrawing(const panedrawing&) = delete;
  panedrawing& operator=(const panedrawing&) = delete;

 private:
  GrafPtr saved_ = nullptr;
  RGBColor fore_{}, back_{};
  PenState pen_{};
};

// Automatic scrolling on while a step runs, as it was afterwards.
class autoscrolling {
 public:
  // TXFeatureFlag answers the earlier setting as it turns the flag on, and the destructor puts
  // that back. Nested uses therefore unwind correctly.
  explicit autoscrolling(TXHandle rec) : rec_(rec), was_(TXFeatureFlag(featureAutoScroll, 1, rec)) {}
  ~autoscrolling() { TXFeatureFlag(featureAutoScroll, was_, rec_); }
  autoscrolling(const autoscrolling&) = delete;
  autoscrolling& operator=(const autoscrolling&) = delete;

 private:
  TXHandle rec_;
  SInt16 was_;
};

// At least 1, because recalculate and TPScrollActionProc divide by it.
SInt32 lineheight(TXHandle rec) { return std::max<SInt32>(1, TXGetHeight(0, 1, rec)); }

SInt32 viewheight(TXHandle rec) {
  LongRect view{};
  TXGetViewRect(&view, rec);
  return view.bottom - view.top;
}

// How far the text has moved up: a view top of 10 and a destination top of -50 give 60 pixels.
SInt32 scrolled(TXHandle rec) {
  LongRect view{}, dest{};
  TXGetViewRect(&view, rec);
  TXGetDestRect(&dest, rec);
  return view.top - dest.top;
}

// The record's caret and hilite show while the window is active and the pane focused.
void syncactive(userpanetext& p) {
  const UInt8 on = p.active && p.focused ? 1 : 0;
  // The record is told only about real changes, so callers may call this after any change to
  // active or focused.
  if (on == p.textactive) return;
  p.textactive = on;
  if (on)
    TXActivate(p.text);
  else
    TXDeactivate(p.text);
}

void drawframe(const userpanetext& p, bool ring) {
  DrawThemeEditTextFrame(&p.framerect, p.active ? kThemeStateActive : kThemeStateInactive);
  // Ring says whether the focus ring is touched at all. If it is, a pane that is not both active
  // and focused has its ring erased, not drawn.
  if (ring) DrawThemeFocusRect(&p.focusrect, p.active && p.focused);
}

// The scroll bar follows the text: its maximum is the last line, its value the first line shown.
// With reflow the lines are laid out again, the view is cut to whole lines and the text is
// scrolled to a whole line.
void recalculate(userpanetexthandle h, bool reflow) {
  userpanetext& p = **h;
  TXHandle rec = p.text;
  if (reflow) TXCalText(rec);
  const SInt32 height = lineheight(rec);
  // Lines count from 0, so 40 lines give a maximum of 39 and the last line can be scrolled to the
  // top.
  const SInt32 maximum = std::max<SInt32>(0, TXCountLines(rec) - 1);
  if (GetControl32BitMaximum(p.scrollbar) != maximum) SetControl32BitMaximum(p.scrollbar, maximum);
  if (!reflow) {
    // The division drops a partly scrolled line: 47 pixels at a height of 15 give the value 3.
    if (GetControl32BitValue(p.scrollbar) != scrolled(rec) / height)
      SetControl32BitValue(p.scrollbar, scrolled(rec) / height);
    return;
  }
  InvalWindowRect(p.window, &p.textview);
  LongRect view{};
  TXRectToLongRect(&p.textview, &view);
  // Cut from the full text rectangle each time, not from the current view, so room lost to one
  // font size comes back with the next. A height of 100 with 15-pixel lines gives 6 * 15 = 90.
  view.bottom = view.top + (view.bottom - view.top) / height * height;
  TXSetViewRect(&view, rec);
  // The text may have become shorter, so the old value is held to the new maximum before it is
  // used for scrolling.
  const SInt32 value = std::min(GetControl32BitValue(p.scrollbar), maximum);
  // Moves the text by the difference only: scrolled by 47 with value 3 and height 15, it goes down
  // 2 pixels and stands at 45, a whole line.
  TXScroll(0, scrolled(rec) - value * height, rec);
  SetControl32BitValue(p.scrollbar, value);
  // Given in lines, the same unit as the bar's value and maximum.
  SetControlViewSize(p.scrollbar, (view.bottom - view.top) / height);
}

template <typename Proc>
void install(ControlRef pane, ResType tag, Proc proc) {
  SetControlData(pane, kControlEntireControl, tag, sizeof proc, &proc);
}

}  // namespace

OSStatus MUUPCreateControl(WindowRef window, const Rect* bounds, ControlRef* control) {
  constexpr UInt32 kFeatures = kControlSupportsEmbedding | kControlSupportsFocus | kControlWantsIdle |
                               kControlWantsActivate | kControlHandlesTracking | kControlHasSpecialBackground |
                               kControlGetsFocusOnClick | kControlSupportsLiveFeedback;
  if (const OSStatus err = CreateUserPaneControl(window, bounds, kFeatures, control)) return err;
  // If opening fails, the pane itself still exists in *control: MUUPCloseControl frees the text
  // state, not the pane.
  return MUUPOpenControl(*control);
}

OSStatus MUUPOpenControl(ControlRef pane) {
  if (!IsUserPaneControl(pane)) return errItemNotControl;
  // Cleared memory matters: MUUPCloseControl tests the scroll bar, text and region for null, so it
  // can also clean up a pane that was only partly opened.
  auto h = reinterpret_cast<userpanetexthandle>(NewHandleClear(sizeof(userpanetext)));
  if (!h) return memFullErr;
  // Set before anything below can fail, because MUUPCloseControl finds the state through this
  // reference.
  SetControlReference(pane, SRefCon(h));
  userpanetext& p = **h;
  // The pane starts active but, from the cleared memory, unfocused, so the text is not activated
  // until focus arrives.
  p.active = 1;
  p.pane = pane;
  p.window = GetControlOwner(pane);
  p.port = GetWindowPort(p.window);
  install(pane, kControlUserPaneDrawProcTag, &TPPaneDrawProc);
  install(pane, kControlUserPaneHitTestProcTag, &TPPaneHitTestProc);
  install(pane, kControlUserPaneTrackingProcTag, &TPPaneTrackingProc);
  install(pane, kControlUserPaneIdleProcTag, &TPPaneIdleProc);
  install(pane, kControlUserPaneKeyDownProcTag, &TPPaneKeyDownProc);
  install(pane, kControlUserPaneActivateProcTag, &TPPaneActivateProc);
  install(pane, kControlUserPaneFocusProcTag, &TPPaneFocusProc);

  Rect b{};
  GetControlBounds(pane, &b);
  // With a right edge of 200, clicks count as text up to 183, the text is laid out up to 180 and
  // the scroll bar runs from 182 to 198.
  p.texthit = Rect{b.top, b.left, b.bottom, SInt16(b.right - 17)};
  p.textview = Rect{SInt16(b.top + 2), SInt16(b.left + 2), SInt16(b.bottom - 2), SInt16(b.right - 20)};
  p.scrollrect = Rect{SInt16(b.top + 2), SInt16(b.right - kScrollBarWidth), SInt16(b.bottom - 2), SInt16(b.right - 2)};
  p.focusrect = p.framerect = b;
  p.textregion = NewRgn();
  RgnHandle bar = NewRgn();
  RectRgn(p.textregion, &b);
  RectRgn(bar, &p.scrollrect);
  // The bar's area is taken out so that the erase in TPPaneDrawProc does not wipe the scroll bar.
  DiffRgn(p.textregion, bar, p.textregion);
  DisposeRgn(bar);

  if (const OSStatus err = CreateScrollBarControl(p.window, &p.scrollrect, 0, 0, 0, 0, true, TPScrollActionProc,
                                                  &p.scrollbar)) {
    MUUPCloseControl(pane);
    return err;
  }
  // Lets TPScrollActionProc, which is passed only the scroll bar, reach the text.
  SetControlReference(p.scrollbar, SRefCon(h));

  LongRect view{};
  TXRectToLongRect(&p.textview, &view);
  LongRect dest = view;
  dest.bottom = dest.top + kDestinationHeight;
  // Created with redrawing inhibited; the flag is lifted below once the features and the click
  // loop are set.
  if (const OSErr err = TXNew(&dest, &view, FeatureBit(featureInhibitRedraw), &(**h).text)) {
    MUUPCloseControl(pane);
    return err;
  }
  TXHandle rec = (**h).text;
  // Automatic scrolling is normally off; the steps that need it turn it on through autoscrolling.
  TXFeatureFlag(featureAutoScroll, 0, rec);
  TXFeatureFlag(featureMonoStyled, 1, rec);
  const TXClickLoopProcPtr loop = TPTEClickLoopProc;
  TXSetInfo(fourcc("clik"), &loop, rec);
  TXFeatureFlag(featureInhibitRedraw, 0, rec);
  {
    const panedrawing drawing(**h);
    syncactive(**h);
  }
  recalculate(h, true);
  return noErr;
}

OSStatus MUUPFillControl(ControlRef pane, SInt16 resourceID) {
  userpanetexthandle h = recordof(pane);
  if (!h) return errItemNotControl;
  Handle init = GetResource(fourcc("MUUP"), resourceID);
  if (!init || GetHandleSize(init) < 8) return kMUUPResourceMissing;
  // The layout is font in bytes 0-1, size in 2-3, style in byte 5 and the 'TEXT' resource's number
  // in 6-7, hence the minimum of 8 bytes; byte 4 is not read. The fields are taken out before the
  // next GetResource because b points into the resource's block.
  const auto* b = reinterpret_cast<const UInt8*>(*init);
  const SInt16 font = getbe16s(b), size = getbe16s(b + 2);
  const Style style = b[5];
  Handle text = GetResource(fourcc("TEXT"), getbe16s(b + 6));
  if (!text) return kMUUPResourceMissing;
  // The text first: a mono-styled record keeps no style for text it does not have yet.
  MUUPSetText(pane, *text, SInt32(GetHandleSize(text)));
  MUUPSetFont(pane, font, size, style);
  const panedrawing drawing(**h);
  TXSetSelection(0, 0, (**h).text);
  return noErr;
}

OSStatus MUUPSetFont(ControlRef pane, SInt16 font, SInt16 size, Style style) {
  userpanetexthandle h = recordof(pane);
  if (!h) return errItemNotControl;
  TXStyleAttributes attributes{};
  attributes.tsFont = font;
  attributes.tsFace = style;
  attributes.tsSize = size;
  {
    const panedrawing drawing(**h);
    // A mono-styled record takes the style over its whole text, the selection staying.
    TXSetStyle(kFontFaceSize, &attributes, (**h).text);
  }
  recalculate(h, true);
  return noErr;
}

OSStatus MUUPSetText(ControlRef pane, const char* text, SInt32 length) {
  userpanetexthandle h = recordof(pane);
  if (!h) return errItemNotControl;
  TXHandle rec = (**h).text;
  {
    const panedrawing drawing(**h);
    // The range from 0 to the current length replaces the whole text. On failure the early return
    // still restores the port through the destructor, but the scroll bar is left alone.
    if (const OSErr err = TXPut(0, TXGetTextLength(rec), text, length, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec)) return err;
  }
  recalculate(h, true);
  return noErr;
}

OSStatus MUUPGetText(ControlRef pane, Handle into) {
  userpanetexthandle h = recordof(pane);
  if (!h || !into) return errItemNotControl;
  TXHandle rec = (**h).text;
  const SInt32 length = TXGetTextLength(rec);
  // Resized first and dereferenced only afterwards, since a handle's block may move when it grows.
  SetHandleSize(into, length);
  if (MemError() != noErr) return MemError();
  std::memcpy(*into, *TXGetText(rec), size_t(length));
  return noErr;
}

OSStatus MUUPSetSelection(ControlRef pane, SInt32 start, SInt32 end) {
  userpanetexthandle h = recordof(pane);
  if (!h) return errItemNotControl;
  TXHandle rec = (**h).text;
  {
    const panedrawing drawing(**h);
    const autoscrolling scrolling(rec);
    TXSetSelection(start, end, rec);
    TXSelView(rec);
  }
  // The lines have not changed, so without reflow only the bar is set, from wherever TXSelView
  // left the text.
  recalculate(h, false);
  return noErr;
}

OSStatus MUUPDoEditCommand(ControlRef pane, SInt16 command) {
  userpanetexthandle h = recordof(pane);
  if (!h) return errItemNotControl;
  TXHandle rec = (**h).text;
  {
    const panedrawing drawing(**h);
    // The old scrap is emptied before the text engine adds its own data; otherwise kinds of data
    // from an earlier copy could remain beside it.
    if (command == kMUUPCut || command == kMUUPCopy) ClearCurrentScrap();
    switch (command) {
      case kMUUPCut: TXCut(rec); break;
      case kMUUPCopy: TXCopy(rec); break;
      case kMUUPPaste: TXPaste(rec); break;
      case kMUUPClear: TXDelete(rec); break;
      default: break;
    }
    // Declared after the switch, so the edit runs with the flag as it was and only TXSelView
    // scrolls under it. An unknown command edits nothing but still brings the selection into view.
    const autoscrolling scrolling(rec);
    TXSelView(rec);
  }
  recalculate(h, false);
  return noErr;
}

Boolean IsMUUPControl(ControlRef control) {
  if (!control) return false;
  ControlUserPaneFocusProcPtr focus = nullptr;
  Size size = 0;
  if (GetControlData(control, kControlEntireControl, kControlUserPaneFocusProcTag, sizeof focus, &focus, &size) !=
          noErr ||
      size != sizeof focus)
    return false;
  // The address of the focus procedure is the mark of such a pane. Closing does not take the
  // procedure out, so a closed pane still answers true.
  return focus == &TPPaneFocusProc;
}

OSStatus MUUPCloseControl(ControlRef pane) {
  userpanetexthandle h = recordof(pane);
  if (!h) return noErr;
  // Keeps the click loop from following a handle that is about to be freed.
  if (clickedpane == h) clickedpane = nullptr;
  if ((**h).scrollbar) DisposeControl((**h).scrollbar);
  if ((**h).text) TXDispose((**h).text);
  if ((**h).textregion) DisposeRgn((**h).textregion);
  DisposeHandle(reinterpret_cast<Handle>(h));
  // The pane procedures stay installed; with the reference at 0 they find no state and return. It
  // also makes a second close harmless.
  SetControlReference(pane, 0);
  return noErr;
}

OSStatus MUUPDisposeControl(ControlRef pane) {
  // Must come first, because the state is reached through the pane's reference.
  MUUPCloseControl(pane);
  DisposeControl(pane);
  return noErr;
}

void TPPaneDrawProc(ControlRef pane, SInt16) {
  userpanetexthandle h = recordof(pane);
  if (!h) return;
  const userpanetext& p = **h;
  const panedrawing drawing(p);
  // The order is erase, text, frame, so the frame ends up on top of both.
  EraseRgn(p.textregion);
  TXUpdate(p.textregion, p.text);
  drawframe(p, p.active && p.focused);
}

ControlPartCode TPPaneHitTestProc(ControlRef pane, Point where) {
  userpanetexthandle h = recordof(pane);
  if (!h) return kControlNoPart;
  if (PtInRect(where, &(**h).texthit)) return kTextPart;
  if (PtInRect(where, &(**h).scrollrect)) return kScrollBarPart;
  return kControlNoPart;
}

ControlPartCode TPPaneTrackingProc(ControlRef pane, Point start, ControlActionUPP) {
  userpanetexthandle h = recordof(pane);
  if (!h) return kControlNoPart;
  // Focus is taken before tracking, so the text is already active when TXClick runs. Setting it
  // comes back through TPPaneFocusProc.
  if (!(**h).focused) {
    ClearKeyboardFocus((**h).window);
    SetKeyboardFocus((**h).window, pane, kMUUPFocusPart);
  }
  if (PtInRect(start, &(**h).texthit)) {
    SetThemeCursor(kThemeIBeamCursor);
    // The click loop is passed only the text record, so the pane is left here for it, just for the
    // length of TXClick.
    clickedpane = h;
    {
      const panedrawing drawing(**h);
      // The tracking procedure is given neither modifiers nor time, so both come from the current
      // event.
      TXClick(start, mainglobals.theevent.modifiers, mainglobals.theevent.when, (**h).text);
    }
    clickedpane = nullptr;
    recalculate(h, false);
    return kTextPart;
  }
  if (PtInRect(start, &(**h).scrollrect)) {
    ControlRef bar = (**h).scrollbar;
    // Must be noted before TrackControl starts: by the time the action runs, the bar already holds
    // the thumb's new value.
    if (TestControl(bar, start) == kControlIndicatorPart) previousthumbvalue = GetControl32BitValue(bar);
    TrackControl(bar, start, TPScrollActionProc);
    return kScrollBarPart;
  }
  return kControlNoPart;
}

Boolean TPTEClickLoopProc(TXHandle rec) {
  userpanetexthandle h = clickedpane;
  if (!h || (**h).text != rec) return true;
  RgnHandle saved = NewRgn(), widened = NewRgn();
  GetClip(saved);
  RectRgn(widened, &(**h).scrollrect);
  // The clip is widened by the scroll bar's rectangle so that the bar can redraw when the drag
  // scrolls the text.
  UnionRgn(saved, widened, widened);
  SetClip(widened);
  Point mouse{};
  GetMouse(&mouse);
  LongRect view{};
  TXGetViewRect(&view, rec);
  // Each pass with the mouse above or below the view scrolls one line, by acting as a press on the
  // matching arrow.
  if (mouse.v < view.top)
    TPScrollActionProc((**h).scrollbar, kControlUpButtonPart);
  else if (mouse.v > view.bottom)
    TPScrollActionProc((**h).scrollbar, kControlDownButtonPart);
  (*rec)->clickTime = TickCount();
  // Three ticks are a twentieth of a second, which holds drag scrolling to about 20 lines a
  // second.
  Delay(kClickLoopWait, nullptr);
  SetClip(saved);
  DisposeRgn(saved);
  DisposeRgn(widened);
  return StillDown();
}

void TPScrollActionProc(ControlRef scrollbar, SInt16 part) {
  userpanetexthandle h = recordof(scrollbar);
  if (!h) return;
  TXHandle rec = (**h).text;
  const SInt32 height = lineheight(rec), page = viewheight(rec) / height;
  SInt32 old = GetControl32BitValue(scrollbar), value = old;
  switch (part) {
    case kControlUpButtonPart: value = old - 1; break;
    case kControlDownButtonPart: value = old + 1; break;
    case kControlPageUpPart: value = old - page; break;
    case kControlPageDownPart: value = old + page; break;
    // The bar already shows the new position, so the last one noted serves as the old value and
    // the new one is noted for the next call.
    case kControlIndicatorPart:
      old = previousthumbvalue;
      previousthumbvalue = value;
      break;
    default: break;
  }
  // Holds the value within the bar's range: paging up 6 lines from 2 stops at 0, and paging down 6
  // from 38 with a maximum of 39 stops at 39.
  value = std::max<SInt32>(value, 0);
  const SInt32 maximum = GetControl32BitMaximum(scrollbar);
  if (value > maximum) {
    if (old == maximum) return;
    value = maximum;
  }
  if (value == old) return;
  const panedrawing drawing(**h);
  // Moving down makes this negative and the text goes up: from 4 to 9 with 15-pixel lines it is
  // -75. Whole lines keep the first line aligned with the top of the view.
  TXScroll(0, (old - value) * height, rec);
  SetControl32BitValue(scrollbar, value);
}

void TPPaneIdleProc(ControlRef pane) {
  userpanetexthandle h = recordof(pane);
  if (!h || !(**h).active) return;
  const panedrawing drawing(**h);
  Point mouse{};
  GetMouse(&mouse);
  // A focused pane sets the cursor wherever the mouse is, an arrow outside the text; an unfocused
  // one sets it only inside its own frame.
  if ((**h).focused) {
    UInt32 sleep = 0;
    TXIdle(&sleep, (**h).text);
    SetThemeCursor(PtInRect(mouse, &(**h).texthit) ? kThemeIBeamCursor : kThemeArrowCursor);
  } else if (PtInRect(mouse, &(**h).framerect)) {
    SetThemeCursor(kThemeArrowCursor);
  }
}

ControlPartCode TPPaneKeyDownProc(ControlRef pane, SInt16, SInt16 charCode, SInt16 modifiers) {
  userpanetexthandle h = recordof(pane);
  if (!h || !(**h).focused) return kControlNoPart;
  {
    const panedrawing drawing(**h);
    const autoscrolling scrolling((**h).text);
    TXKey(charCode, UInt16(modifiers), (**h).text);
  }
  // Typing can add or remove lines, so the bar's maximum is brought up to date along with its
  // value. The answer is kControlNoPart whether or not a key was taken.
  recalculate(h, false);
  return kControlNoPart;
}

void TPPaneActivateProc(ControlRef pane, Boolean activating) {
  userpanetexthandle h = recordof(pane);
  if (!h) return;
  userpanetext& p = **h;
  const panedrawing drawing(p);
  // Changed first because syncactive and drawframe both read it. Passing focused as the ring
  // argument erases the ring when a focused pane goes inactive.
  p.active = activating ? 1 : 0;
  syncactive(p);
  drawframe(p, p.focused);
}

ControlPartCode TPPaneFocusProc(ControlRef pane, ControlFocusPart action) {
  userpanetexthandle h = recordof(pane);
  if (!h) return kControlFocusNoPart;
  userpanetext& p = **h;
  if (action == kMUUPFocusPart)
    p.focused = 1;
  else if (action == kControlFocusNextPart || action == kControlFocusPrevPart)
    p.focused = !p.focused;
  else
    p.focused = 0;
  const panedrawing drawing(p);
  syncactive(p);
  drawframe(p, p.active);
  return p.focused ? 1 : 0;
}
