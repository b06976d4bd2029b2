// What the mouse layer of text records calls of the drag side, declared here with the signatures
// that side gives them and defined by it (the program's stand-in makes no drags).
#pragma once

#include "textengine/txtypes.h"

// The answer of _TXDrag when the button went up without the mouse moving: an ordinary click.
constexpr SInt32 kTXMouseDidNotMove = 128;

// Drags the selection from a mouse-down in it: 0 after a drag, kTXMouseDidNotMove, or the error of
// a step that failed.
SInt32 _TXDrag(Point mousePoint, UInt16 modifiers, UInt32 clickTime, TXHandle rec);
