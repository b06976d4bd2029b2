// Window updates: repainting each kind of window the system asks for, repainting behind a
// running dialog, and the text hook that rules group-style text.
#include "dialogs/itemutilities.h"
#include "externals/xrtnevents.h"
#include "media/movieroutes.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/controlroutes.h"
#include "render/redraw.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowframeroutes.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

// Repaints windows whose contents the system reports as needing drawing. oldHandleUpdate offers
// the event in mainglobals.theevent to externals first, then updatewindow picks a repaint by
// window kind; updateBehind serves one window while a dialog runs, and redrawbehind forces the
// listed windows to redraw. Drawing goes between BeginUpdate and EndUpdate, which clear the update
// region: without the pair the system would keep reporting the same window. PmainRTdrawgrouproc
// stands apart: it draws a piece of text and rules it.
constexpr SRefCon kBlackToken = 11020;  // the token of the word black
constexpr Style kGroupFace = 0x80;

WindowRef eventwindow(const EventRecord& e) { return reinterpret_cast<WindowRef>(uintptr_t(e.message)); }

void emptyupdate(WindowRef window) {
  BeginUpdate(window);
  EndUpdate(window);
}

bool metalgrowwanted(WindowRef window) {
  WindowAttributes attributes = 0;
  if (!IsValidWindowPtr(window) || GetWindowAttributes(window, &attributes) != noErr ||
      !(attributes & kWindowMetalAttribute))
    return false;
  const Handle object = mainglobals.current.windowrecord;
  return object && *object && (recordsof<windowobject>(object)->flags & windowflaggrowbox);
}

void updatecardwindow(WindowRef window, Boolean sendmessage) {
  SetPort(GetWindowPort(window));
  BeginUpdate(window);
  // Repainting must not change the current entry: the whole record is copied here and put back
  // after the step, so whatever the step changes in it is dropped too.
  const wind saved = mainglobals.current;
  const bool messagebox = window == mainglobals.msgwindow;
  if (messagebox)
    runmess(stepupdate, 0);
  else
    runedit(stepupdate, 0, window);
  mainglobals.current = saved;
  EndUpdate(window);
  Rect whole{};
  GetWindowPortBounds(window, &whole);
  // Done after EndUpdate, so that areas invalidated during the repaint are dropped as well and
  // bring no further update event.
  ValidWindowRect(window, &whole);
  if (!messagebox && !mainglobals.inbackground && sendmessage) {
    // A Pascal string: \x0c is the length byte, 12 for the letters of updateWindow, and must
    // change with the name.
    static const unsigned char kUpdateWindow[] = "\x0cupdateWindow";
    mainglobals.resuming = 1;
    cardsend(kUpdateWindow, 0, window);
    mainglobals.resuming = 0;
  }
  if (metalgrowwanted(eventwindow(mainglobals.theevent))) {
    clipdown();
    if (windowframehooks.myDrawMetalGrow) windowframehooks.myDrawMetalGrow(window);
    clipup();
  }
}

// The backdrop: its own handler draws a pattern or a picture; a plain brush is black or white.
void updateblanking(WindowRef window) {
  SetPort(GetWindowPort(window));
  BeginUpdate(window);
  // The update is already open when the handler draws, so this early exit needs its own EndUpdate
  // and flush. Any result but noErr falls through to the plain brush.
  if (SendWindowEvent(window, kEventWindowDrawContent) == noErr) {
    EndUpdate(window);
    QDFlushPortBuffer(GetWindowPort(window), nullptr);
    return;
  }
  Rect whole{};
  GetWindowPortBounds(window, &whole);
  ForeColor(GetWRefCon(window) == kBlackToken ? blackColor : whiteColor);
  PaintRect(&whole);
  ForeColor(blackColor);
  EndUpdate(window);
  QDFlushPortBuffer(GetWindowPort(window), nullptr);
}

}  // namespace

// Kind 103 gets nothing here, so its update region stays as it is; oldHandleUpdate clears it for a
// real update event.
void updatewindow(WindowRef window, Boolean sendmessage) {
  if (windowkind(window, 100))
    updatecardwindow(window, sendmessage);
  else if (windowkind(window, 111))
    updateblanking(window);
  else if (!windowkind(window, 103) && IsValidWindowPtr(window))
    emptyupdate(window);
}

SInt16 oldHandleUpdate() {
  EventRecord& e = mainglobals.theevent;
  WindowRef window = eventwindow(e);
  // A nonzero answer means an external took the event: it is returned at once, with no repaint and
  // no kXrtnUpdated afterwards.
  if (const SInt16 handled = sendxrtnevent(window, kXrtnUpdate, &e)) return handled;
  if ((windowkind(window, 103) || windowkind(window, 131)) && e.what == updateEvt)
    emptyupdate(window);
  else
    updatewindow(window, true);
  return sendxrtnevent(window, kXrtnUpdated, &e);
}

SInt16 updateBehind(const EventRecord* event, WindowRef dialog) {
  WindowRef window = eventwindow(*event);
  if (!window || window == dialog || !IsValidWindowPtr(window)) return 0;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  if (windowkind(window, 120)) {
    Rect whole{};
    GetWindowPortBounds(window, &whole);
    // BeginUpdate clips to the update region, so the whole window is invalidated first to let
    // DrawDialog and the default button's ring draw everywhere.
    InvalWindowRect(window, &whole);
    BeginUpdate(window);
    DrawDialog(window);
    setdefault(window);
    EndUpdate(window);
  } else if (window == mainglobals.msgwindow && IsWindowVisible(window)) {
    BeginUpdate(window);
    runmess(stepupdate, 0);
    EndUpdate(window);
  } else {
    BeginUpdate(window);
    // A local entry is filled and drawn from, which leaves mainglobals.current alone. If getwind
    // finds none, the update pair still clears the region.
    wind entry{};
    if (getwind(window, &entry)) {
      drawframe(window);
      drawedit(&entry, nullptr);
    }
    EndUpdate(window);
  }
  SetPort(saved);
  return 1;
}

void PmainRTdrawgrouproc(SInt16 offset, SInt16 length, const char* text) {
  Point start{};
  GetPen(&start);
  DrawText(text, offset, length);
  const GrafPtr port = CurrentPort();
  if (!mainglobals.showgroups || !port || !(port->txFace & kGroupFace) || offset == 1 || text[0] == 13) return;
  PenState pen{};
  GetPenState(&pen);
  Point end{};
  GetPen(&end);
  Pattern gray{};
  PenPat(GetQDGlobalsGray(&gray));
  PenSize(2, 2);
  // The rule starts 2 below the baseline: text 40 wide drawn from (10, 50) gets a line from h 10
  // to h 50 at v 52, and the 2 by 2 pen hangs down over rows 52 and 53.
  MoveTo(start.h, SInt16(start.v + 2));
  Line(TextWidth(text, offset, length), 0);
  SetPenState(&pen);
  // The pen must end where DrawText left it, or the next piece of text on the line would start in
  // the wrong place.
  MoveTo(end.h, end.v);
}

void redrawbehind() {
  wind entry{};
  for (SInt16 i = 0; getnthwind(i, &entry); ++i) {
    if (!IsValidWindowPtr(entry.window)) continue;
    Rect whole{};
    GetWindowPortBounds(entry.window, &whole);
    InvalWindowRect(entry.window, &whole);
    BeginUpdate(entry.window);
    drawedit(&entry, nullptr);
    EndUpdate(entry.window);
    if (moviehooks.updatemovies) moviehooks.updatemovies(&entry);
  }
  sendxrtnevent(nullptr, kXrtnUpdate, nullptr);
}
