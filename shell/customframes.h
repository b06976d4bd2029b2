// Custom window frames (card-window styles 8 to 10) drawn by the author as graphics on the
// window's background, and the grip of metal windows (style 11).
//
// The frame graphics are the background's graphics of the styles rectangle, roundRect, oval,
// polygon, bitmap and group whose names (apart from case) are "structureRgn" (the window's
// outline), "knockoutRgn" (holes in it), "closeRgn" (the close box) and "dragRgn" (the drag area).
// The window definition procedure `widget` (shell/windowmanagement.h) answers the window system
// from them at every question, so moving or renaming a graphic reshapes the window.
#pragma once

#include "platform/gui/windows.h"

// The region (coordinates relative to the window port's top-left) that the graphics of the spot
// list bearing the name make; for "structureRgn" less its "knockoutRgn" holes. In a nested call (a
// group's own list) unnamed graphics take part as if they bore the name. Groups nest at most
// kFrameGroupDepth deep; polygon and bitmap data that their handles do not hold give nothing.
constexpr int kFrameGroupDepth = 8;
void CookRegions(ConstStr255Param name, Handle spots, WindowRef window, RgnHandle out, short nested);
// The global point lies in a background graphic of the window bearing that name.
bool PtInGrc(Point where, WindowRef window, const char* name);
// Inverts the graphics of the list bearing that name in the window's port (the pressed look).
void lowtoggle(Handle spots, WindowRef window, const char* name);
// 1 when the window has the metal look, 0 otherwise or for no window.
SInt16 IsMetalWindow(WindowRef window);
// Draws the grip in the bottom-right corner of a metal window's port.
void myDrawMetalGrow(WindowRef window);
// Fills the window-frame entries of the redraw code.
void installwindowframehooks();
