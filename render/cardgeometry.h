// The geometry of the current card window: its interior (the port less the scroll-bar band of
// the scrolling style), the port "up" (origin at the scroll values, card coordinates, clipped
// to the interior) or "down" (origin 0, 0, window coordinates), the scroll bars' ranges and
// places, and arrow, page and thumb scrolling.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"

enum : SInt16 { windowstylescrolling = 1, windowstylemetal = 11 };
enum : UInt32 { windowflaggrowbox = 4, windowflagnocontrolidle = 0x40000 };

struct wind;

// The current window's interior; the entry's, for a window that may no longer be the current one.
void lowgetinterior(Rect* interior);
void lowgetinterior(const wind& entry, Rect* interior);
void lowclipup();
void lowclipdown();
void lowfixbar();
void lowrectbar();
void getinterior(Rect* interior);
void clipup();
void clipdown();
// The action procedure of both scroll bars: arrows move the pixels and redraw the strip they
// expose; pages and the thumb redraw the interior.
void PeditRTscrollcard(ControlRef control, SInt16 part);
