// Window kinds of the engine's windows, their classification, and window geometry limits.
#pragma once

#include "platform/gui/windows.h"

enum : SInt16 {
  windkindcard = 0x72,
  windkindfloating = 0x73,
  windkindexternal = 0x74,
  windkindfloatingexternal = 0x75,
  windkindmessagebox = 0x76,
  windkindtooltip = 0x77,
  windkindabout = 0x83,
};

// 1 when the window's kind answers the query (100 any card window or the message box, 101 card,
// 102 floating card, ...); 0 for other queries and for a null or dead window.
SInt16 windowkind(WindowRef window, SInt16 query);
// A shown window whose kind is one of the engine's own (100 to 133: cards, palettes, the message
// box and the engine's other windows).
bool iscardwindow(WindowRef window);
// The window is of the modal or movable modal class.
bool ismodalclass(WindowRef window);
// The window's class, and whether it is a sheet (a sheet or a sheet alert).
WindowClass classof(WindowRef window);
bool issheet(WindowRef window);
// Row bytes and buffer size of a pixel image of the rectangle at a depth.
void calcsizewidth(SInt16 depth, const Rect* r, UInt32* size, SInt16* rowbytes);
// Bounds of a region of the window; the zero rectangle for a null or dead window.
void GetWindowRect(WindowRef window, Rect* r, WindowRegionCode region);
// Keeps a window (or the given rectangle of it, in global coordinates) inside the usable area of
// the screen that holds most of it; a window on no screen stays where it is.
void limitwindowrect(const Rect* r, WindowRef window);
// A global point in the window's local (port) coordinates.
Point globaltolocal(WindowRef window, Point where);
