// Drags arriving at a text record: following one over the record (drop-area hilite, a blinking
// drag caret at the would-be drop offset, the cursor, auto-scrolling outside the view) and
// dropping its items into the text, moving the text when the drag came from the record itself.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Handles the enter, in and leave window messages (others are ignored); the error of reading
// the drag's attributes or mouse, else 0.
OSErr TXTrackDrag(DragTrackingMessage message, DragRef drag, TXHandle rec);
// Drops the drag at its mouse: -1852 for a drag the record cannot take, -1857 outside the view
// or onto the dragged selection itself; an item's error stops the drop with what came before it
// kept.
OSErr TXReceiveDrag(DragRef drag, TXHandle rec);
// Moves the drag caret to the offset, or blinks it there when it is already there; -1 hides it.
void _TXUpdateDragCaret(SInt32 offset, TXHandle rec);
