// Selecting objects with the object tools: knobs first, then the object under the click, then a
// selection rectangle (marquee) on the bare card.
#pragma once

#include "platform/core/mactypes.h"

// Class filters of hyperdrag: graphics, buttons, fields or any object.
enum : SInt16 { filtergraphics = 0, filterbuttons = 1, filterfields = 2, filterany = 4 };

// The pointer tool's click on the list (card coordinates): reshapes by a knob and sends the
// resize message, selects and moves objects and sends the drag message, or draws a marquee and
// sends "cardClick". 0 or the first non-zero result of a message.
short selectspot(Handle spots, Point pt);
// Selects the topmost object of the class under the point and moves it (its double-click or drag
// message follows); *found says whether there was one.
short hyperdrag(Handle spots, SInt16 filter, Point pt, SInt16* found);
