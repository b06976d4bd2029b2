// The card redraw pipeline: every change to what a card window shows ends in one of these. The
// target window is swapped in as the current window for the call (its entry looked up by window
// reference, the previous copy put back on every path), the area is narrowed by the clip and the
// visible region, the update lock brackets the drawing, and the window's buffer is flushed at a
// limited rate.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/windows.h"

struct wind;
struct objread;

// Redraws area (card coordinates, outset by 3 and cut to the interior; null: the whole interior)
// of the entry's window; only its window reference is read. Nothing for a window not in the list.
void drawedit(wind* entry, const Rect* area);
// Draws the card area of the current window into the current port: margins, theme background,
// objects, selection handles. With full set a script-locked window draws nothing.
void drawcase(SInt16 full);
// drawedit of every open window, whole, last entry first.
void draweditall();
// The quick redraw of live resizing: the shell's resize step, then the card, no lock or flush.
void minidrawedit(wind* entry, const Rect* area);
// Redraws what a descriptor names: a spot's drawn rectangle, otherwise the whole interior.
void drawread(const objread* descriptor);
// Redraws the invalid part of the current port's window inside an update.
void drawinval();
// The whole card with the scroll bars placed anew and the movies brought up to date.
void drawframe(WindowRef window);
// Redraws the controllers of the window's movies, clipped to the interior.
void drawmovies(WindowRef window);
// For externals: draws the current window's card area; hands out the shared offscreen world and
// the drawn area as a new region the caller disposes. 0.
SInt16 imagedit(GWorldPtr* world, RgnHandle* drawn);
