// Window activation: which engine window looks active, the active or inactive look of each, and
// the user focus. The engine's highlight is the authority, not the window manager's focus.
#include "media/movieroutes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "render/screenlock.h"
#include "shell/globals.h"
#include "shell/paletteroutes.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

enum : SInt16 { cardonly = 101, floatingcardonly = 102, documentlayer = 106, floatinglayer = 107,
                foreign = 108, engine = 109 };


bool ismetal(WindowRef window) {
  WindowAttributes attributes = 0;
  GetWindowAttributes(window, &attributes);
  return (attributes & kWindowMetalAttribute) != 0;
}

// A modal window of the document layer stands in front while modal card windows are allowed.
bool modalinfront() {
  WindowRef active = FrontNonFloatingWindow();
  if (!active) return true;
  const WindowClass c = classof(active);
  return mainglobals.allowmodal && !windowkind(active, floatinglayer) &&
         (c == kModalWindowClass || c == kMovableModalWindowClass);
}

// The root control follows the look; an active window is selected unless a modal one is in front
// (a floating card window other than the current one keeps its place).
void rootcontrol(WindowRef window, bool active) {
  ControlRef root = nullptr;
  if (GetRootControl(window, &root) != noErr) return;
  if (!active) {
    DeactivateControl(root);
    return;
  }
  if (!modalinfront() && !(classof(window) == kToolbarWindowClass && window != mainglobals.current.window))
    SelectWindow(window);
  ActivateControl(root);
}

void hilitecardwindow(WindowRef window, wind& entry, bool active) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  lockscreen();
  HiliteWindow(window, active);
  if (moviehooks.hilitemovies) moviehooks.hilitemovies(window);
  modedown(window);
  ControlRef root = nullptr;
  if (GetRootControl(window, &root) == noErr && controlhooks.SquashThrobbers) controlhooks.SquashThrobbers(&entry);
  rootcontrol(window, active);
  // The content less the scroll bars, invalidated at origin 0, 0 where window and port agree.
  Rect content{};
  GetWindowPortBounds(window, &content);
  if (IsControlVisible(entry.hscroll)) content.bottom = SInt16(content.bottom - 16);
  if (IsControlVisible(entry.vscroll)) content.right = SInt16(content.right - 16);
  InvalWindowRect(window, &content);
  modeup(window);
  if (mainglobals.lockdepth < 2 || ismetal(window)) drawedit(&entry, nullptr);
  unlockscreen();
  SetPort(saved);
}

void focus() {
  WindowRef from = FrontNonFloatingWindow();
  if (!from) {
    SetUserFocusWindow(FrontWindow());
    return;
  }
  // Sheets would take the focus from their window; the platform has none.
  for (WindowRef w = from; w; w = GetNextWindow(w))
    if (windowkind(w, engine)) {
      SetUserFocusWindow(w);
      return;
    }
  SetUserFocusWindow(nullptr);
}

}  // namespace

void hiliteone(WindowRef window, Boolean active) {
  if (mainglobals.inbackground) active = false;
  if (window == mainglobals.msgwindow) {
    HiliteWindow(window, active);
    if (!active) mainglobals.msginactive = 1;
    return;
  }
  wind entry{};
  if (windowkind(window, cardonly) || windowkind(window, floatingcardonly)) {
    if (getwind(window, &entry)) {
      hilitecardwindow(window, entry, active);
      return;
    }
  }
  if (issheet(window)) return;
  HiliteWindow(window, active);
  rootcontrol(window, active);
}

void hilitewindows() {
  if (mainglobals.rebuildingwindow) return;
  lockscreen();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  WindowRef front = FrontWindow();
  const WindowClass frontclass = front ? classof(front) : 0;
  if (front && windowkind(front, foreign) && frontclass != kSheetWindowClass && frontclass != kSheetAlertWindowClass &&
      frontclass != kFloatingWindowClass && frontclass != kUtilityWindowClass) {
    // Another program's dialog of ours in front: nothing of the engine looks active.
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
      if (IsWindowVisible(w) && windowkind(w, engine)) hiliteone(w, false);
    SetPort(saved);
    unlockscreen();
    return;
  }
  bool floatingactive = true, documenttocome = true;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
    if (!IsWindowVisible(w) || !windowkind(w, engine) || issheet(w)) continue;
    if (w == mainglobals.msgwindow) {
      hiliteone(w, true);
      continue;
    }
    if (documenttocome) {
      if (windowkind(w, 121) || windowkind(w, 122) || windowkind(w, 123) || windowkind(w, 120)) {
        HiliteWindow(w, true);
        floatingactive = documenttocome = false;
        continue;
      }
      if (windowkind(w, documentlayer)) {
        if (windowkind(w, cardonly))
          hiliteone(w, true);
        else
          HiliteWindow(w, !mainglobals.inbackground);
        documenttocome = false;
        continue;
      }
    }
    const bool on = windowkind(w, floatinglayer) && floatingactive;
    if (windowkind(w, cardonly) || windowkind(w, floatingcardonly))
      hiliteone(w, on);
    else
      HiliteWindow(w, on && !mainglobals.inbackground);
  }
  SetPort(saved);
  if (palettehooks.buildpalette) palettehooks.buildpalette();
  focus();
  unlockscreen();
}
