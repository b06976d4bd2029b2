// Hiding the message box.
#include "platform/gui/windows.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowfrontroutes.h"

// Does nothing when the box is missing or already hidden; otherwise hides it, then runs the
// optional highlighting hook.
void hidemes() {
  WindowRef box = mainglobals.msgwindow;
  if (box == nullptr || !IsWindowVisible(box)) return;
  HideWindow(box);
  if (windowfronthooks.hilitewindows) windowfronthooks.hilitewindows();
}
