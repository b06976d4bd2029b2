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
// Hides every shown window of the floating classes (floating, utility, toolbar) and shows those
// same windows again.
OSStatus HideFloatingWindows();
OSStatus ShowFloatingWindows();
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
// The part of the frontmost visible window under a global point: its content, the grow box (the
// bottom-right 15 x 15 of a resizable window's content), or the close or zoom box for the
// mouse-down that stands for the window system's close or zoom request. inDesk (window null)
// elsewhere.
WindowPartCode FindWindow(Point where, WindowRef* window);
// Tracks a grow from the start point while the button is held: the new content size within the
// limits {min height, min width, max height, max width}, height in the high word; 0 when the size
// did not change. The window itself is not resized. After the user resized the frame (the grow
// gesture FindWindow answered), the size the frame was given, within the limits.
UInt32 GrowWindow(WindowRef window, Point start, const Rect* sizeConstraint);
// Moves the window with the mouse while the button is held, its content's top-left kept inside
// the bounds (global); never brings it to the front. After the user moved the frame (the drag
// gesture), to where the frame was put, within the bounds.
void DragWindow(WindowRef window, Point start, const Rect* boundsRect);
// A move or resize of the frame by the user that no drag or grow took: the window goes back to
// its place and size from before.
void SettleWindowFrame(WindowRef window);
// The sizes the user may give the frame through the window manager, {min height, min width, max
// height, max width} as for GrowWindow.
OSStatus SetWindowResizeLimits(WindowRef window, const Rect* limits);
// Stands for the window manager: the user put the frame so that the content is at this
// rectangle (global), reported as the window system reports it.
void PlaceWindowFrame(WindowRef window, const Rect* content);
// Stands for the window manager's tracking: the next grow or drag ends at this global point at
// once, as if the user had moved the mouse there and let go.
void SetWindowTrackEnd(Point end);
// The window system has already tracked its own boxes: a click on them always counts.
Boolean TrackGoAway(WindowRef window, Point start);
Boolean TrackBox(WindowRef window, Point start, WindowPartCode part);

