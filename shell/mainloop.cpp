// One pass of the main loop, and the loop that repeats it.
#include "shell/mainloop.h"

#include "dialogs/alertsheet.h"
#include "dialogs/resourcedialogs.h"
#include "platform/core/clock.h"
#include "platform/core/termination.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/processes.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"
#include "render/visualeffects.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/scriptslots.h"
#include "shell/browseinput.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "shell/longscriptcursor.h"
#include "shell/menubuild.h"
#include "shell/menuchoice.h"
#include "store/quit.h"
#include "system/serialport.h"
#include "values/numberformat.h"

#include <optional>

namespace {

// Runs the program as an endless chain of passes. A pass first brings shared state in mainglobals
// back to its resting values, then does deferred work such as the menu bar, hidden pens, sheets
// and the flush, and only then fetches an event and calls HandleEvent. The looppass record carries
// over whether an event was taken, which decides how long the next fetch may sleep. Foreground or
// background is settled before the menu and sleep steps that depend on it; if the process calls
// fail, the program counts as being in front.
void checkfrontprocess() {
  ProcessSerialNumber own{}, front{};
  Boolean same = true;
  if (GetCurrentProcess(&own) == noErr && GetFrontProcess(&front) == noErr) SameProcess(&own, &front, &same);
  const SInt16 background = same ? 0 : 1;
  if (mainglobals.inbackground != background) mainglobals.inbackground = background;
}

// The script engine's per-run state, so that nothing of the last run leaks into the next.
void resetrunstate() {
  mainglobals.lastclickdouble = 0;
  mainglobals.levelindex = -1;
  mainglobals.inclick = 0;
  clearscripterror();
  mainglobals.repeatcount = -1;
  mainglobals.switchcount = -1;
  trimrepeatque();
  trimswitchque();
  mainglobals.exprdepth = -1;
  mainglobals.trydepth = 0;
  mainglobals.senddepth = 0;
  checkusings();
  mainglobals.remapcolor = 1;
  mainglobals.dragspeed = 0;
  mainglobals.lockmessages = 0;
  mainglobals.lockrecent = 0;
  initformat();
  cleareffect(1);
}

// A window whose pen a script left hidden gets it back, and one redraw.
void showpens() {
  if (mainglobals.windcount <= 0 || mainglobals.windlist == nullptr) return;
  for (SInt16 i = 0; i < mainglobals.windcount; ++i) {
    const WindowRef window = reinterpret_cast<wind*>(*mainglobals.windlist)[i].window;
    if (window == nullptr || !IsValidWindowPtr(window)) continue;
    GrafPtr port = GetWindowPort(window);
    if (port->pnVis == 0) continue;
    GrafPtr saved = CurrentPort();
    // ShowPen acts on the current port and raises pnVis by one, so the port is switched first; a
    // pnVis of -2 takes two calls.
    SetPort(port);
    while (port->pnVis < 0) ShowPen();
    port->pnVis = 0;
    SetPort(saved);
    runedit(stepupdate, 0, window);
  }
}

UInt32 sleepticks(const looppass& pass) {
  // After an event the next fetch does not wait, so events already queued are handled without
  // delay.
  if (pass.tookevent) return 0;
  const bool front = mainglobals.currentdrag != 0 || mainglobals.inbackground == 0;
  return UInt16(front ? mainglobals.sleepforeground : mainglobals.sleepbackground);
}

}  // namespace

void mainlooppass(looppass* pass) {
  // A signal asked the program to end: between two events nothing runs, so all is written back.
  if (const int signal = TerminationSignal()) quitonsignal(signal);
  const UInt32 now = TickCount();
  mainglobals.mainlooprunning = 1;
  checkfrontprocess();
  resetrunstate();
  if (mainglobals.lockmenus && !mainglobals.inbackground) {
    // Cleared before the rebuild, since buildmenubar and drawmenubar return at once while it is
    // set.
    mainglobals.lockmenus = 0;
    buildmenubar();
    drawmenubar();
  }
  showpens();
  if (scripthooks.checksound && asksoundplaying()) scripthooks.checksound(now);
  checkdialogs();
  checksheets();
  if (mainglobals.dialing) checkdialing(0, now);
  if (mainglobals.currentdrag && !Button()) mainglobals.currentdrag = 0;
  if (mainglobals.flushpending) checkflush(now);
  // Worked out before tookevent is overwritten below, as it depends on the previous pass.
  const UInt32 sleep = sleepticks(*pass);
  Boolean got = FetchEventFromInternalQueue(&mainglobals.theevent);
  if (!got) got = WaitNextEvent(everyEvent, &mainglobals.theevent, sleep, nullptr);
  pass->tookevent = got;
  std::optional<longscriptcursor> busy;
  // Armed only for a real event; it is destroyed at the end of the pass, after HandleEvent, which
  // removes the timer and ends the busy cursor.
  if (got) busy.emplace();
  HandleEvent(got, now);
  if (got) mainglobals.contextclick = 0;
}

void mainloop() {
  looppass pass;
  for (;;) mainlooppass(&pass);
}
