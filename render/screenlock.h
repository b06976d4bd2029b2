// The update lock (a nested count over the screen-update switch) and the small window and
// geometry helpers the redraw and the shell share with it.
#pragma once

#include "platform/gui/draw/port.h"

struct wind;

// Screen updates are off from the first lock to the last unlock. lockscreen answers the depth
// after it; unlockscreen whether no lock is left (an unlock without a lock changes nothing).
SInt16 lockscreen();
Boolean unlockscreen();

// Takes down the sheet attached to the entry's window: the sheet's window (the parent's
// reference constant) is hidden and disposed, the parent forgets it. Nothing without the sheet bit.
void GetRidOfThatSheetNow(wind* entry);
// Shows or hides the current port's pen until its visibility is level (port must be current).
void SetPortPenVisibility(GrafPtr port, SInt16 level);
// Nothing to draw: the window code calls it and relies on nothing.
void drawdgrow();
// 1 when left > right or top > bottom.
SInt16 BogusRect(const Rect* r);
// 1 when the four corners of inner lie in outer (its bottom and right edges are outside).
SInt16 rectinrect(const Rect* inner, const Rect* outer);
// The point flipped vertically within the rectangle's height.
void InvertQDPoint(Point* out, Point p, const Rect* r);
