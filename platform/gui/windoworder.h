// Window order: our own front-to-back list, realised on screen by restacking, with selection,
// hiliting, the user focus and the window under a point.
#pragma once

#include "platform/gui/windows.h"

// The frontmost visible window; the frontmost visible one outside the floating classes (floating,
// utility, toolbar); the next window behind (visible or not). Null when none.
WindowRef FrontWindow();
WindowRef FrontNonFloatingWindow();
WindowRef GetNextWindow(WindowRef window);
// The first window of the front-to-back list, visible or not; null when there is none.
WindowRef GetWindowList();

// Brings the window to the front (behind the floating-class windows in front when it is not one
// of them), hilites it and unhilites the window that was in front of it, and activates it.
void SelectWindow(WindowRef window);
void BringToFront(WindowRef window);
// Directly behind behindWindow; to the very back when that is null.
void SendBehind(WindowRef window, WindowRef behindWindow);

void HiliteWindow(WindowRef window, Boolean hilite);
Boolean IsWindowHilited(WindowRef window);
OSStatus SetUserFocusWindow(WindowRef window);
WindowRef GetUserFocusWindow();

using WindowPartCode = SInt16;
enum : WindowPartCode {
  inDesk = 0,
  inNoWindow = 0,
  inMenuBar = 1,
  inSysWindow = 2,
  inContent = 3,
  inDrag = 4,
  inGrow = 5,
  inGoAway = 6,
  inZoomIn = 7,
  inZoomOut = 8,
  inCollapseBox = 11,
  inProxyIcon = 12,
};
// The part of the frontmost visible window under a global point: its content, or the close or
// zoom box for the mouse-down that stands for the window system's close or zoom request. inDesk
// (window null) elsewhere.
WindowPartCode FindWindow(Point where, WindowRef* window);
// The window system has already tracked its own boxes: a click on them always counts.
Boolean TrackGoAway(WindowRef window, Point start);
Boolean TrackBox(WindowRef window, Point start, WindowPartCode part);

