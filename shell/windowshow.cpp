// Showing and hiding the current card window and dialog windows.
#include "platform/gui/windoworder.h"
#include "shell/globals.h"
#include "shell/windowcreate.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

bool currentisfloating() {
  const wind& current = mainglobals.current;
  if (current.windowrecord == nullptr || *current.windowrecord == nullptr) return false;
  const SInt16 style = recordsof<windowobject>(current.windowrecord)->style;
  return style == 6 || style == 9;
}

// The zoom transition of a dialog, or a plain show or hide.
void transition(WindowRef window, WindowTransitionAction action) {
  const Point origin = mainglobals.dialogorigin;
  if (!mainglobals.allowtransitions || (origin.h == -32767 && origin.v == -32767)) {
    if (action == kWindowShowTransitionAction)
      ShowWindow(window);
    else
      HideWindow(window);
    return;
  }
  const Rect around{SInt16(origin.v - 2), SInt16(origin.h - 2), SInt16(origin.v + 2), SInt16(origin.h + 2)};
  const bool systemorigin = origin.h == 0 && origin.v == 0;
  TransitionWindow(window, kWindowZoomTransitionEffect, action, systemorigin ? nullptr : &around);
}

}  // namespace

void setinvis(SInt16 invisible) {
  checkfront();
  checkwindowalpha(&mainglobals.current);
  // A floating window stays hidden while another process is in front.
  if (!invisible && mainglobals.inbackground && currentisfloating()) invisible = 1;
  WindowRef window = mainglobals.current.window;
  if (window == nullptr) return;
  if (!invisible && !IsWindowVisible(window)) {
    ShowWindow(window);
    orderwindows();
    hilitewindows();
  } else if (invisible && IsWindowVisible(window)) {
    HideWindow(window);
    hilitewindows();
  }
}

void myShowWindow(WindowRef window) { transition(window, kWindowShowTransitionAction); }
void myHideWindow(WindowRef window) { transition(window, kWindowHideTransitionAction); }
