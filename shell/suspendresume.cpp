// Suspend and resume: the engine going behind another program and coming back, and the checks
// of which process is in front.
#include "externals/xrtnevents.h"
#include "platform/gui/menus.h"
#include "platform/gui/processes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/screenlock.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/menubuild.h"
#include "shell/menuchoice.h"
#include "shell/scrapseeds.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {


bool infront() {
  ProcessSerialNumber own{}, front{};
  Boolean same = true;
  if (GetCurrentProcess(&own) == noErr && GetFrontProcess(&front) == noErr) SameProcess(&own, &front, &same);
  return same;
}

void menubartoshown() {
  if (mainglobals.menubarshown && !IsMenuBarVisible()) ShowMenuBar();
  else if (!mainglobals.menubarshown && IsMenuBarVisible()) HideMenuBar();
}

// Every open window repaints through its update event.
void invalidateall() {
  for (SInt16 i = 0; i < mainglobals.windcount; ++i) {
    WindowRef w = recordsof<wind>(mainglobals.windlist)[i].window;
    if (!IsValidWindowPtr(w)) continue;
    Rect whole{};
    GetWindowPortBounds(w, &whole);
    InvalWindowRect(w, &whole);
  }
}

void resume() {
  mainglobals.resuming = 0;
  mainglobals.redrawdefaults = 1;
  menubartoshown();
  checkpalettealpha();
  showHidePalettes(true);
  if (mainglobals.singlewindowlayer || mainglobals.donthidepalettes) bringapptofront(1);
  orderwindows();
  hilitewindows();
  buildmenubar();
  mainglobals.menubarvisible = mainglobals.menubarshown;
  invalidateall();
  checkscrap();
}

void suspend() {
  mainglobals.menubarvisible = mainglobals.menubarshown;
  // In the background before the palettes go: the suspend says so even when the process check
  // still finds us in front (the window system hands the focus over afterwards).
  mainglobals.inbackground = 1;
  if (!mainglobals.donthidepalettes) showHidePalettes(false);
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
    if (IsWindowVisible(w) && windowkind(w, 100)) hiliteone(w, false);
}

}  // namespace

void mfswitch(SInt16 resuming) {
  lockscreen();
  mainglobals.inbackground = infront() ? 0 : 1;
  if (resuming) mainglobals.resuming = 1;
  if (mainglobals.windcount > 0 && !sendxrtnevent(nullptr, resuming ? kXrtnResume : kXrtnSuspend, &mainglobals.theevent)) {
    static const unsigned char kResume[] = "\x06resume", kSuspend[] = "\x07suspend";
    cardsend(resuming ? kResume : kSuspend, 0, mainglobals.current.window);
  }
  if (resuming)
    resume();
  else
    suspend();
  unlockscreen();
}

void getenviron() { mainglobals.colourdrawing = 1; }  // every screen here draws in colour

SInt16 weAreFrontProcess() { return infront() ? 1 : 0; }
SInt16 weAreFrontApp() { return weAreFrontProcess(); }

SInt16 checkfront() {
  const SInt16 background = infront() ? 0 : 1;
  const bool changed = background != mainglobals.inbackground;
  if (changed) mainglobals.inbackground = background;
  mainglobals.menubarvisible = IsMenuBarVisible();
  return changed ? 1 : 0;
}

void bringapptofront(SInt16 allwindows) {
  ProcessSerialNumber own{};
  GetCurrentProcess(&own);
  SetFrontProcess(&own);
  // Bringing our own windows forward is all the platform's front-process call does anyway.
  (void)allwindows;
}
