// What the rendering code calls of the redraw pipeline, the offscreen world, the screen lock and
// flushing, window erasing and the native controls: declared here with the signatures those
// modules give them, and defined by them (tests bring doubles). Calls that take a
// window take its open-window entry.
#pragma once

#include "platform/gui/draw/gworld.h"

struct wind;

// The shared offscreen world.
Boolean LockOffScreenGWorld();
Boolean UnLockOffScreenGWorld();  // true while still locked
GWorldPtr GetOffScreenWorld();
void GetOffScreenBounds(Rect* bounds);
void SetOffScreenBounds(const Rect* bounds);

// Flushes the window of a port, at most 30 times a second while the mouse is up (region may be
// null for the whole port).
void EconomyFlush(GrafPtr port, RgnHandle region);

// The current window's interior (content without scroll bars) in current port coordinates;
// clipping up to card coordinates and down to window coordinates; scroll bars and grow box.
void getinterior(Rect* interior);
void clipup();
void clipdown();
void drawgrow(wind* entry);

// Draws every object of the current window into the current port.
void backspot(SInt16 setbackground);
// Erases with the window's theme brush so that metal textures line up.
void myEraseRect(const Rect* r);

// The native controls: hidden off-screen before drawing, default buttons and progress bars put
// back after; the theme brush of a window and the port's theme background.
void SquashControls(wind* entry);
void UnsquashDefaults(wind* entry, SInt16 flag);
SInt16 getheme(wind* entry);
void SetThemeBackground(SInt16 brush, SInt16 depth, Boolean isColorDevice);

// The general redraw of a window's area (card coordinates; null for the whole interior).
void drawedit(wind* entry, const Rect* area);

// The update lock: nested, screen updates off while held.
SInt16 lockscreen();
Boolean unlockscreen();

// The current window's port: origin at its scroll values, clip to the card interior.
void lowclipup();
// Flushes the buffered window ports when their deferred flush is due (ticks: now).
void checkflush(UInt32 ticks);
// Re-creates the shared offscreen world when the screen depth changed.
void resyncoffscreen();
