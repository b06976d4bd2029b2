// The hit test of selection knobs: which knob of a selected object a point lies on.
#pragma once

#include "platform/core/mactypes.h"

// The knob layout (the object's selection state, 1 to 5) when the point lies on one of the
// object's knobs, with the knob's number in *handle (corners 1-4, polygon points from 0, line and
// arc ends 1-2, 0 for the rotation knob); 0 when it does not, or for a locked or unselected
// object. A polygon state without usable points has corner knobs and answers 1.
SInt16 ptinhand(Handle spots, SInt16 index, Point pt, SInt16* handle);
