// checkidle: the housekeeping of each null event the externals left to the engine.
#include "externals/codelife.h"
#include "externals/xrtnevents.h"
#include "platform/gui/windoworder.h"
#include "render/offscreendepth.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/mainloop.h"
#include "shell/messagebox.h"
#include "shell/windowmanagement.h"

void checkidle() {
  resyncoffscreen();
  // A cancel chord typed while no script ran must not abort the next one.
  mainglobals.abortrequest = 0;
  if (mainglobals.condemnedcode != nullptr) killcondemnedaways();
  WindowRef front = FrontWindow();
  if (front && GetWindowKind(front) < 0) return;
  const SInt32 message = SInt32(mainglobals.theevent.message);
  WindowRef box = mainglobals.msgwindow;
  if (box && IsValidWindowPtr(box) && IsWindowVisible(box) && mainglobals.openfield < 0) runmess(stepidle, message);
  WindowRef top = nullptr;
  topwindow(&top);
  if (top) runedit(stepidle, message, top);
}
