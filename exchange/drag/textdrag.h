// Dragging the open field's selected text out: into fields of the engine and other programs.
#pragma once

#include "platform/gui/drag.h"

struct spot;

// Starts a drag of the open field's selection from the event being handled when it went down
// inside the selection and moved; non-zero when a drag was tracked without error.
short DragText(spot* s);
// The text send-data procedure; the reference value is the open field's record. Always 0.
OSErr MySendTextDataProc(FlavorType type, void* refCon, DragItemRef item, DragRef drag);
