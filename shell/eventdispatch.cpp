// HandleEvent: each event of the system or of the internal queue to the window and step it concerns.
#include "commands/aboutwindow.h"
#include "dialogs/alertsheet.h"
#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "media/movieroutes.h"
#include "platform/core/draw/region.h"
#include "platform/gui/cursors.h"
#include "platform/gui/menus.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/erasing.h"
#include "render/screenlock.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/mainloop.h"
#include "shell/menubuild.h"
#include "shell/menuchoice.h"
#include "shell/menukeys.h"
#include "shell/messagebox.h"
#include "shell/wheelevent.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/windowclose.h"
#include "system/appleevents.h"
#include "values/diagnostics.h"

namespace {

// Side in pixels of the square at the bottom right of a metal window that resizes it.
constexpr UInt32 kMetalGrip = 15;

// Statics of the dispatch: the activation guard, and what the selection check saw last.
bool activating = false;
// Zero here and null in lastproject mean that nothing has been seen yet; selectionmessages stays
// silent until both are filled.
UInt32 lastwindserial = 0;
const file* lastproject = nullptr;

// A reference to the shared record, not a copy: a changed modifier or point is seen by all later
// steps of the same event.
EventRecord& event() { return mainglobals.theevent; }

// True when an external routine took the event; the caller then leaves out its own handling. A
// null target is used for events not tied to one window.
bool offer(WindowRef target, SInt16 code) { return sendxrtnevent(target, code, &event()) != 0; }

// Packs v into the high and h into the low half. Going through UInt16 keeps a negative h from
// spilling into v: v 10 and h -1 give 0x000AFFFF.
SInt32 pointdatum(Point p) { return SInt32(UInt32(UInt16(p.v)) << 16 | UInt16(p.h)); }

bool ismodalcardwindow(WindowRef window) {
  return windowkind(window, 101) && !windowkind(window, 107) && ismodalclass(window);
}

// Writes the current entry back and makes the window's entry current.
bool makecurrent(WindowRef window) {
  // Returns false, with the current entry untouched, for a window that has no entry. The call
  // below is no recursion: its wind pointer selects the other overload.
  wind entry{};
  if (!getwind(window, &entry)) return false;
  makecurrent(&entry);
  return true;
}

void menubarclick(Point where) {
  InitCursor();
  static const unsigned char kMenuBarClick[] = "\x0cmenuBarClick";
  // The card hears of the click before a menu opens. A nonzero result cancels the menu, and the
  // flush removes waiting mouse events so that they do not act afterwards.
  if (cardsend(kMenuBarClick, 0, mainglobals.current.window) != 0) {
    FlushEvents(mDownMask | mUpMask, 0);
    return;
  }
  // A zero choice means that nothing was picked.
  if (const SInt32 choice = MenuSelect(where)) docommand(choice);
}

// A modal card window in front takes its own drags and clicks and the menu bar; any other click beeps.
void modalclick(WindowRef modal) {
  const Point where = event().where;
  WindowRef under = nullptr;
  const WindowPartCode part = FindWindow(where, &under);
  if (part == inDrag && under == modal) {
    HandleDragClick(modal);
    return;
  }
  // With no menu lines built, a click in the menu bar is dropped silently, without the beep.
  if (part == inMenuBar) {
    if (countmenulines() > 0) menubarclick(where);
    return;
  }
  const Point local = globaltolocal(modal, where);
  Rect bounds{};
  GetWindowPortBounds(modal, &bounds);
  // The test uses the modal window's port rectangle, not the part found above, so only the point's
  // position decides between click and beep.
  if (PtInRect(local, &bounds))
    runedit(stepclick, pointdatum(local), modal);
  else
    KVBeep(0);
}

void contentclick(WindowRef w) {
  WindowAttributes attributes = 0;
  GetWindowAttributes(w, &attributes);
  if (attributes & kWindowMetalAttribute) {
    Rect bounds{};
    GetWindowPortBounds(w, &bounds);
    // For a port 300 high and 400 wide the grip begins at 285, 385. It is tested before the
    // window's kind and order, so a metal window behind others can be resized without being
    // selected here.
    const Rect grip{SInt16(bounds.bottom - kMetalGrip), SInt16(bounds.right - kMetalGrip), bounds.bottom, bounds.right};
    if (PtInRect(globaltolocal(w, event().where), &grip)) {
      HandleGrowClick(w);
      return;
    }
  }
  if (windowkind(w, 111)) return;
  // Windows outside kind 109 go to the system's SelectWindow; the engine's own selectwindow serves
  // the rest.
  if (!windowkind(w, 109)) {
    SelectWindow(w);
    return;
  }
  WindowRef firstdocument = nullptr, lastdocument = nullptr, firstfloating = nullptr, lastfloating = nullptr;
  locatewindows(&firstdocument, &lastdocument, &firstfloating, &lastfloating);
  const bool messagebox = w == mainglobals.msgwindow;
  // True when the click may act at once: the message box must be frontmost, while another window
  // need only lead the floating or the document group.
  bool through = messagebox ? FrontWindow() == w : w == firstfloating || w == firstdocument;
  // A kind 107 window behind others comes forward and still receives this click, unlike the
  // windows handled below.
  if (!through && !messagebox && windowkind(w, 107)) {
    selectwindow(w);
    through = true;
  }
  if (!through) {
    // The first click on a window behind only brings it forward.
    selectwindow(w);
    putdownfield();
    putdownmodes();
    if (attributes & kWindowMetalAttribute) setmetaleraseprocs(CurrentPort());
    return;
  }
  // A context click becomes a control-click before the offer, so external routines see the
  // modifier too.
  if (mainglobals.contextclick && event().what == mouseDown) event().modifiers |= controlKey;
  if (offer(w, kXrtnContentClick)) return;
  if (windowkind(w, 103) || windowkind(w, 131) || !windowkind(w, 100)) return;
  SetPort(GetWindowPort(w));
  // From here on the shared record holds a local point. The conversion must follow the offer,
  // which passes the event with its global point.
  event().where = globaltolocal(w, event().where);
  if (messagebox)
    runmess(stepclick, pointdatum(event().where));
  else
    runedit(stepclick, pointdatum(event().where), w);
}

void closeboxclick(WindowRef w) {
  if (!TrackGoAway(w, event().where)) return;
  // The message box is only hidden, and its close click is not offered to external routines.
  if (w == mainglobals.msgwindow) {
    hidemes();
  } else if (!offer(w, kXrtnCloseClick)) {
    if (windowkind(w, 103) || windowkind(w, 131))
      DisposeWindow(w);
    else if (makecurrent(w))
      closewindow();
  }
  // Runs even when an external routine took the click. The lock keeps the change of front window
  // from being drawn in steps.
  if (mainglobals.windcount > 0) {
    lockscreen();
    selectwindow(FrontNonFloatingWindow());
    unlockscreen();
  }
}

void zoomboxclick(WindowRef w, WindowPartCode part) {
  if (!TrackBox(w, event().where, part)) return;
  if (offer(w, part == inZoomIn ? kXrtnZoomStandard : kXrtnZoomUser)) return;
  if (makecurrent(w)) doCustomZoom(w);
}

void mousedown() {
  // Set afresh on every mouse-down, so the mark of one context click cannot leak into the next
  // ordinary click.
  mainglobals.contextclick = event().message == fourcc("ctxt") ? 1 : 0;
  WindowRef front = FrontWindow();
  if (front && mainglobals.allowmodal && ismodalcardwindow(front)) {
    modalclick(front);
    return;
  }
  WindowRef w = nullptr;
  const WindowPartCode part = FindWindow(event().where, &w);
  switch (part) {
    case inMenuBar: menubarclick(event().where); break;
    case inContent: contentclick(w); break;
    case inDrag: HandleDragClick(w); break;
    case inGrow: HandleGrowClick(w); break;
    case inGoAway: closeboxclick(w); break;
    case inZoomIn:
    case inZoomOut: zoomboxclick(w, part); break;
    case inCollapseBox: offer(w, kXrtnCollapseClick); break;
    case inProxyIcon: offer(w, kXrtnProxyClick); break;
    default: KVBeep(0); break;
  }
}

void commandkey(SInt16 character) {
  WindowRef top = nullptr;
  topwindow(&top);
  wind entry{};
  // A restricted top window swallows the key entirely; it does not even reach sendmenukey.
  if (top && getwind(top, &entry) && entry.restricted) return;
  // Under a modal card window, or with no menus built, the menus are not searched and the key goes
  // straight out as a message.
  if ((top && mainglobals.allowmodal && ismodalcardwindow(top)) || countmenulines() == 0) {
    sendmenukey(character);
    return;
  }
  if (const SInt32 choice = MenuEvent(&event()))
    docommand(choice);
  else
    sendmenukey(character);
}

void keydown(bool command) {
  const SInt16 character = SInt16(event().message & charCodeMask);
  if (command) {
    commandkey(character);
    return;
  }
  WindowRef top = nullptr;
  topwindow(&top);
  // Passes the whole message, so the key code travels with the character.
  if (top) runedit(stepkey, SInt32(event().message), top);
}

void activate() {
  // Ordering and hiliting windows may bring further activate events back here; the guard drops
  // them. Each exit after it is set must clear it, or later activations would be ignored.
  if (activating) return;
  activating = true;
  orderwindows();
  hilitewindows();
  WindowRef current = mainglobals.current.window;
  if (current && offer(current, kXrtnActivate)) {
    activating = false;
    return;
  }
  if (current && (windowkind(current, 103) || windowkind(current, 131))) {
    putdownfield();
    putdownmodes();
  } else {
    mainglobals.redrawdefaults = 1;
  }
  activating = false;
}

// "selectProject" and "selectWindow" when the top card window changed since the last null event.
void selectionmessages() {
  WindowRef top = nullptr;
  topwindow(&top);
  wind entry{};
  if (!top || !windowkind(top, 101) || !IsWindowVisible(top) || !getwind(top, &entry)) return;
  const UInt32 previousserial = lastwindserial;
  lastwindserial = entry.keyserial;
  // The first pass records only the serial and the second only the project, so messages can start
  // at the third. Both values are stored before sending, so a handler that causes another pass
  // does not get the same change twice.
  if (previousserial == 0) return;
  const file* previousproject = lastproject;
  lastproject = entry.project;
  if (previousproject == nullptr || entry.restricted) return;
  static const unsigned char kSelectProject[] = "\x0dselectProject";
  static const unsigned char kSelectWindow[] = "\x0cselectWindow";
  if (entry.project != previousproject) cardsend(kSelectProject, 0, top);
  if (entry.keyserial != previousserial) cardsend(kSelectWindow, 0, top);
}

void nullevent() {
  if (offer(nullptr, kXrtnNull)) return;
  if (mainglobals.paletteopacity) checkpalettealpha();
  selectionmessages();
  // The cursor check is skipped only when mouse messages are off and the cursor is locked as well.
  if (!(mainglobals.allowmousemessages == 0 && mainglobals.lockcursor)) checkcursor();
  checkidle();
}

}  // namespace

void HandleEvent(Boolean gotevent, UInt32) {
  // An event taken by an external routine still gets the idle work, as if no event had come.
  if (!gotevent || offer(nullptr, kXrtnAnyEvent)) {
    if (mainglobals.moviecount > 0 && moviehooks.checkmovies) moviehooks.checkmovies(nullptr);
    nullevent();
    return;
  }
  // The open movies see each event first: a controller that takes it ends its handling.
  if (mainglobals.moviecount > 0 && moviehooks.checkmovies && moviehooks.checkmovies(&event())) return;
  if (sheetevent(&event())) return;
  switch (event().what) {
    case mouseDown: mousedown(); break;
    case keyDown:
      if (offer(nullptr, kXrtnKeyDown)) break;
      if (aboutboxkey(event()))
        mainglobals.abortrequest = 0;  // the box took Escape: the handlers its closing runs go on
      else
        keydown((event().modifiers & cmdKey) != 0);
      break;
    case autoKey:
      // Repeats with the command key held are dropped, so holding a menu shortcut does not choose
      // its item again and again.
      if (!offer(nullptr, kXrtnAutoKey) && !(event().modifiers & cmdKey)) keydown(false);
      break;
    case updateEvt: oldHandleUpdate(); break;
    case diskEvt: HandleFakeDiskEvent(); break;
    case activateEvt: activate(); break;
    case osEvt:
      // The top byte of the message tells the kind of system event; for suspend and resume the
      // flag bit, nonzero on resume, goes to mfswitch. Other kinds are ignored.
      if ((event().message >> osEvtMessageShift & 0xFF) == suspendResumeMessage)
        mfswitch(SInt16(event().message & resumeFlag));
      break;
    case kHighLevelEvent:
      if (!offer(nullptr, kXrtnHighLevel)) doapplevent(&event());
      break;
    case kWheelEvent: HandleFakeMouseWheelEvent(); break;
    default: break;
  }
}
