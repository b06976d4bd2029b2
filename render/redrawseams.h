// What the rendering code calls of the redraw pipeline and the native controls not built yet,
// declared here with the signatures those modules give them and defined by them (tests bring
// doubles); the built parts (offscreen world, update lock and flushing, card geometry, erasing)
// come with their own headers. Calls that take a window take its open-window entry.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "render/cardgeometry.h"
#include "render/economyflush.h"
#include "render/erasing.h"
#include "render/offscreen.h"
#include "render/screenlock.h"

struct wind;

// The scroll bars and grow box.
void drawgrow(wind* entry);

// Draws every object of the current window into the current port.
void backspot(SInt16 setbackground);

// The native controls: hidden off-screen before drawing, default buttons and progress bars put
// back after; the theme brush of a window and the port's theme background.
void SquashControls(wind* entry);
void UnsquashDefaults(wind* entry, SInt16 flag);
SInt16 getheme(wind* entry);
void SetThemeBackground(SInt16 brush, SInt16 depth, Boolean isColorDevice);

// The current window's objects in the visible region (1: both layers), and its movies.
void drawcase(SInt16 which);
void drawmovies();

// Draws object `index` of the list in the draw mode (3 the browse look) when its drawn rectangle
// meets the visible region; keepthemestate saves and restores the theme drawing state around it.
void lowdrawspots(SInt16 mode, Handle spots, SInt16 index, RgnHandle visible, SInt16 keepthemestate);

// The general redraw of a window's area (card coordinates; null for the whole interior).
void drawedit(wind* entry, const Rect* area);
