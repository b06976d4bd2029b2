// The outlines drawn while objects are dragged or resized: what an object would look like framed
// in another rectangle, drawn in the current pen (exclusive-or: twice erases).
#pragma once

#include "platform/core/mactypes.h"

// Frames the outline the object would have in r: its rectangle, round rectangle, oval, line,
// polygon or arc mapped into r. Only visible objects, unless invisibles are shown.
void displayspot(Handle spots, SInt16 index, const Rect* r);
// Frames every selected, unlocked object of the list moved by to minus from.
void dragutil(Handle spots, Point from, Point to);
// The pen of outlines and rubber bands: 1 by 1 pixels, gray pattern, exclusive-or.
void dragpen();
// Shows what was drawn in the current port's window and waits 2 ticks.
void showandpause();
// After a tracked change of an object: its old drawn area (outset by 3) and its new one are
// invalidated and the invalid area of the window redrawn.
void redrawchanged(Handle spots, SInt16 index, const Rect& olddrawn);
