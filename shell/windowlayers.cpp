// Window layers: the message box above the floating layer above the document layer, kept in
// that order over the platform's front-to-back list.
#include "platform/gui/windoworder.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"

namespace {

enum : SInt16 { anyenginewindow = 100, cardonly = 101, floatingcardonly = 102, floatinglayer = 107 };


bool messageboxvisible() { return mainglobals.msgwindow && IsWindowVisible(mainglobals.msgwindow); }

// The first window, front to back, that is visible when asked and answers the query.
WindowRef frontmost(SInt16 query, bool visibleonly) {
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
    if (!issheet(w) && windowkind(w, query) && (!visibleonly || IsWindowVisible(w))) return w;
  return nullptr;
}

void tofront(WindowRef window) {
  if (FrontWindow() != window) BringToFront(window);
}

}  // namespace

// Hidden windows are not members: a hidden window "first" in its layer would make the visible
// front window's clicks only select it.
void locatewindows(WindowRef* firstdocument, WindowRef* lastdocument, WindowRef* firstfloating,
                   WindowRef* lastfloating) {
  *firstdocument = *lastdocument = *firstfloating = *lastfloating = nullptr;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
    if (issheet(w) || !IsWindowVisible(w) || !windowkind(w, anyenginewindow)) continue;
    const bool floating = windowkind(w, floatinglayer) != 0;
    WindowRef* first = floating ? firstfloating : firstdocument;
    if (*first == nullptr) *first = w;
    *(floating ? lastfloating : lastdocument) = w;
  }
}

void topwindow(WindowRef* window) {
  *window = frontmost(cardonly, true);
  if (!*window) *window = frontmost(floatingcardonly, true);
  if (!*window) *window = frontmost(cardonly, false);
  if (!*window) *window = frontmost(floatingcardonly, false);
}

void sendbehind(WindowRef window, WindowRef behind) {
  // The ports are buffered: what the move uncovers shows from the last flush, nothing to redraw.
  if (behind ? GetNextWindow(behind) == window : GetNextWindow(window) == nullptr) return;
  SendBehind(window, behind);
}

void orderwindows() {
  WindowRef front = FrontWindow();
  if (!front) return;
  const WindowClass frontclass = classof(front);
  if (mainglobals.allowmodal && !windowkind(front, floatinglayer) &&
      (frontclass == kModalWindowClass || frontclass == kMovableModalWindowClass))
    return;
  WindowRef anchor = nullptr;
  if (messageboxvisible()) {
    anchor = mainglobals.msgwindow;
  } else {
    anchor = frontmost(floatinglayer, true);
    if (!anchor) anchor = front;
  }
  tofront(anchor);
  for (WindowRef w = GetNextWindow(anchor); w;) {
    WindowRef next = GetNextWindow(w);
    if (!issheet(w) && IsWindowVisible(w) && windowkind(w, floatinglayer)) {
      sendbehind(w, anchor);
      anchor = w;
    }
    w = next;
  }
  SetUserFocusWindow(anchor);
}

void selectwindow(WindowRef window) {
  if (!IsValidWindowPtr(window)) return;
  WindowRef msg = mainglobals.msgwindow;
  if (window == msg) {
    WindowRef front = FrontWindow();
    if (front && classof(front) < classof(msg)) return;  // an alert or modal window is in front
  }
  WindowRef firstdocument = nullptr, lastdocument = nullptr, firstfloating = nullptr, lastfloating = nullptr;
  locatewindows(&firstdocument, &lastdocument, &firstfloating, &lastfloating);
  if (window != msg && windowkind(window, 106) && (firstfloating || messageboxvisible()))
    SelectWindow(window);  // the platform keeps it below the floating windows
  else if (window != msg && windowkind(window, floatinglayer) && messageboxvisible())
    sendbehind(window, msg);
  else
    tofront(window);
  hilitewindows();
}
