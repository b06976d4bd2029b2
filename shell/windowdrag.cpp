// Moving windows by their title bars: which clicks only select, which drag, and what the card
// hears of it.
#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "platform/gui/windoworder.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

constexpr UInt32 kMovable = 0x8;

bool movable(WindowRef window) {
  wind entry{};
  return getwind(window, &entry) && entry.windowrecord && *entry.windowrecord &&
         (recordsof<windowobject>(entry.windowrecord)->flags & kMovable);
}

// A click that only brings the window forward leaves no field or editing open behind it.
void selectonly(WindowRef window) {
  selectwindow(window);
  putdownfield();
  putdownmodes();
}

}  // namespace

Boolean lowdrag(WindowRef window, Point start, Boolean dontdrag) {
  if (dontdrag || !IsValidWindowPtr(window)) return false;
  Rect before{}, after{};
  windtorect(window, &before);
  const Rect anywhere{-32767, -32767, 32767, 32767};
  EventHandlerRef movies = nullptr;
  if (windowkind(window, 100)) {
    const EventTypeSpec changing{kEventClassWindow, kEventWindowBoundsChanging};
    InstallWindowEventHandler(window, PeditRTRedrawForDrag, 1, &changing, nullptr, &movies);
  }
  DragWindow(window, start, &anywhere);
  if (movies) RemoveEventHandler(movies);
  windtorect(window, &after);
  return before.left != after.left || before.top != after.top || before.right != after.right ||
         before.bottom != after.bottom;
}

Boolean mydragwindow(WindowRef window, Boolean dontdrag) {
  const EventRecord& e = mainglobals.theevent;
  if (e.modifiers & cmdKey) return lowdrag(window, e.where, dontdrag);  // dragged without activating
  if (window == mainglobals.msgwindow) {
    if (FrontWindow() != window) {
      selectonly(window);
      return false;
    }
    return lowdrag(window, e.where, dontdrag);
  }
  WindowRef firstdocument = nullptr, lastdocument = nullptr, firstfloating = nullptr, lastfloating = nullptr;
  locatewindows(&firstdocument, &lastdocument, &firstfloating, &lastfloating);
  if (window != firstfloating && window != firstdocument) {
    if (!windowkind(window, 107)) {
      selectonly(window);
      return false;
    }
    selectwindow(window);  // a floating window is selected and dragged in the same click
  }
  return lowdrag(window, e.where, dontdrag);
}

namespace {

void dragclick(WindowRef window) {
  if (sendxrtnevent(window, kXrtnDragClick, &mainglobals.theevent)) return;
  if (windowkind(window, 103) || windowkind(window, 131)) {
    mydragwindow(window, false);
    return;
  }
  if (window == mainglobals.msgwindow) {
    mydragwindow(window, false);
    runmess(stepresize, 0);
    return;
  }
  wind entry{};
  if (!getwind(window, &entry)) return;
  const bool moved = mydragwindow(window, !movable(window));
  runedit(stepresize, 0, window);
  static const unsigned char kDragWindow[] = "\x0a" "dragWindow";
  if (moved) cardsend(kDragWindow, 0, window);
}

}  // namespace

void HandleDragClick(WindowRef window) {
  dragclick(window);
  // A frame the user moved where no drag took it (a window that is not movable) goes back.
  SettleWindowFrame(window);
}
