// Closing the current window: closing messages, write-back, take-down, and the quit after the last.
#include "store/windowclose.h"

#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "fields/listfields.h"
#include "media/movieroutes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "media/pictureroutes.h"
#include "render/controllife.h"
#include "render/screenlock.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/mousetracking.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/memoryreserve.h"
#include "store/memoryroutes.h"
#include "store/objectcache.h"
#include "store/quit.h"
#include "store/storefile.h"
#include "values/objectpredicates.h"

namespace {

// Closes the current window in two stages. closefirst runs the steps that may still stop the
// close: putting down the open field, sending the closing messages and asking an external.
// dumpcurrent then writes back and takes down, with no way to refuse. closewindow runs them in
// that order and adds the quit after the last window. They share the entry mainglobals.current,
// which scripts can replace between steps.
constexpr short kMouseLeaveToken = 2105;

// Both values are compared, so a field open in another window is left alone; -1 means that no
// field is open.
bool fieldopenin(WindowRef window) {
  return mainglobals.openfield != -1 && mainglobals.openfieldwindow == static_cast<void*>(window);
}

// A handler's own result is no error of the close: only script errors stop it.
short sendclosing(const char* message) {
  Str255 name;
  CopyCStringToPascal(message, name);
  const short result = cardsend(name, 0, mainglobals.current.window);
  return result > 0 ? result : 0;
}

void removesheet() {
  if (mainglobals.current.sheetattached & 1) GetRidOfThatSheetNow(&mainglobals.current);
}

void putbackcurrent() {
  releasecurrentobjects();
  checkerr(flushstar(mainglobals.current.project));
}

}  // namespace

// The hook is called until it gives 0, so it must reach 0 at some point; without a hook nothing
// happens.
void purgescriptbuffer() {
  if (memoryhooks.cleanhier == nullptr) return;
  while (memoryhooks.cleanhier() != 0) {
  }
}

short closefirst() {
  // Copied before any handler can run, so each later check compares with the window the close
  // began on.
  const UInt32 serial = mainglobals.current.serial;
  const auto changed = [serial] { return mainglobals.current.serial != serial; };
  const WindowRef window = mainglobals.current.window;
  if (fieldopenin(window)) {
    if (const short error = putdownfield()) return error;
    if (changed()) return kMovedElsewhere;
  }
  if (const short error = putdownmodes()) return error;
  {
    // Once more without messages: a handler of the first round may have opened them again.
    const SInt16 locked = mainglobals.lockmessages;
    mainglobals.lockmessages = 1;
    if (fieldopenin(window)) putdownfield();
    const short error = putdownmodes();
    // The former value goes back rather than 0, so a close begun with messages locked stays
    // locked, and it goes back before the error return.
    mainglobals.lockmessages = locked;
    if (error) return error;
  }
  if (fieldopenin(window)) dumpfield();
  if (const short error = sendmous(kMouseLeaveToken); error > 0) return error;
  if (changed()) return kMovedElsewhere;
  const bool lastofproject = totwind(mainglobals.current.project) <= 1;
  // A window closed only to be reopened in another style sends nothing: it stays open to scripts.
  if (mainglobals.lockmessages == 0 && mainglobals.windowreopen == 0) {
    for (const char* message : {"closeCard", "closeBackground", "closeWindow"}) {
      if (const short error = sendclosing(message)) return error;
      if (changed()) return kMovedElsewhere;
    }
    removesheet();
    if (lastofproject) {
      if (const short error = sendclosing("closeProject")) return error;
      if (changed()) return kMovedElsewhere;
    }
  }
  if (mainglobals.windowreopen == 0 && lastofproject) {
    // An external that takes it keeps the window open, and so stops a quit in progress.
    if (const SInt16 taken = sendxrtnevent(window, kXrtnLastWindow, &mainglobals.theevent)) return taken;
    if (changed()) return kMovedElsewhere;
  }
  if (moviehooks.dumpmoovs) moviehooks.dumpmoovs(window, false);
  cleanlist();
  if (fieldopenin(window)) dumpfield();
  putdownwerecs(mainglobals.current.cardspots, 1);
  putdownwerecs(mainglobals.current.backspots, 1);
  putdowncontrols(mainglobals.current.cardspots);
  putdowncontrols(mainglobals.current.backspots);
  removesheet();
  return 0;
}

void dumpcurrent() {
  wind& w = mainglobals.current;
  if (w.project == nullptr) return;
  // This must precede putbackcurrent, which gives up the objects of the entry before it flushes
  // the project.
  updateword(&w);
  putbackcurrent();
  if (mainglobals.colourdrawing) {
    DisposeHandle(w.cardclut);
    DisposeHandle(w.backclut);
    w.cardclut = w.backclut = nullptr;
  }
  const WindowRef window = w.window;
  file* project = w.project;
  if (window != nullptr && IsValidWindowPtr(window)) {
    HideWindow(window);
    dumpwind(window);
    dumpfile(project);
    // During a reopen the window is hidden and taken off the books but not disposed.
    if (mainglobals.windowreopen == 0) {
      purgescriptbuffer();
      if (picturehooks.purgepictbuffer) picturehooks.purgepictbuffer();
      removesheet();
      DisposeWindow(window);
    }
  }
  // Every handle of the entry went back to the cache: nothing of it may be used any more.
  w = wind{};
  // The disposed window may have been the drawing port, so the port moves to the first window
  // still listed.
  if (mainglobals.windcount > 0 && mainglobals.windlist != nullptr) {
    const WindowRef first = reinterpret_cast<wind*>(*mainglobals.windlist)->window;
    if (first != nullptr && IsValidWindowPtr(first)) SetPort(GetWindowPort(first));
  }
}

short closewindow() {
  ++mainglobals.windowchanges;
  // Settled before any script runs. With one window and windowreopen set this is false, so a
  // change of style never quits.
  const bool last = mainglobals.windcount <= 1 && mainglobals.windowreopen == 0;
  if (last && mainglobals.current.restricted == 0) {
    Str255 quit;
    CopyCStringToPascal("quitKestravox", quit);
    // Asked before closefirst, so a handler that exits to top finds the window still untouched;
    // its other results are ignored.
    if (cardsend(quit, 0, mainglobals.current.window) == kExitToTop) return 0;
  }
  if (const short error = closefirst()) return error;
  if (last) {
    // Reached only after closefirst gave 0, so a stopped close announces no quit. dumpcurrent
    // comes before quitfile so that the project is flushed first.
    sendxrtnevent(nullptr, kXrtnQuit, nullptr);
    if (mainglobals.fromeditor && amialone() == 0) setuptran(0);
    dumpcurrent();
    quitfile();
    return 0;
  }
  dumpcurrent();
  return 0;
}
