// The clicks of the object tools and of the text tool, and the text under the mouse.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// The click of the universal, field, button and graphic tools (filters of tools/selection.h):
// a knob of any selected object reshapes it, an object of the class is selected and moved, the
// bare card gets "cardClick".
short hyperclick(SInt16 filter, Point pt);
// The text tool's click on an object: a field, locked or not, opens for editing, takes the click
// and gets "editText"; other objects give 0.
short textutil(Handle spots, SInt16 index, Point pt);
// What lies under the mouse in a browse window: mode 0 the character, 1 the word, 2 the object's
// long reference, 3 the chunk of the character or word; an empty value when nothing qualifies.
// 0, or 37 when memory runs out.
short mousechunk(short mode, fred* value);
