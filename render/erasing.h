// Erasing card windows: metal windows are erased with their texture, laid out over the whole
// window, so that erased parts line up with the rest; every other window erases plainly.
#pragma once

#include "platform/core/draw/region.h"
#include "platform/gui/windows.h"

struct wind;

// The entry's window has the metal look (style 11).
bool ismetal(const wind& entry);

// Erases r in the current port for the entry's window (normally the current one). A metal
// window paints its texture in its own port (the whole interior one pixel beyond, never more
// than one pixel past the card) and copies it into the current port when that is another.
void myEraseRect(const Rect* r, wind* entry);
// Paints the window's texture into rgn of the current port, within the window port's clip.
void myMetalEraseRgn(RgnHandle rgn, WindowRef window);
// The rectangle and region procedures of a metal window's port (routine-table slots 437, 438):
// erases paint the current window's texture, every other verb draws as standard; a reversed
// rectangle draws nothing at all.
void PobjRTmetaleraserectproc(GrafVerb verb, const Rect* r);
void PobjRTmetalerasergnproc(GrafVerb verb, RgnHandle rgn);
// Gives a metal window's port the metal erase procedures, any other port the standard ones.
void setmetaleraseprocs(GrafPtr port);
