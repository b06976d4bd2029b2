// The mouse cursor over a text record: the I-beam over text, the arrow over a draggable
// selection, hovering over embedded objects, and the region within which the choice holds.
#pragma once

#include "textengine/txtypes.h"

// mouse in global coordinates; mouseRegion (may be null) is narrowed to where the answer holds.
// 1 when the mouse is over the text.
Boolean TXAdjustCursor(Point mouse, RgnHandle mouseRegion, TXHandle rec);
// Takes the frames of the embedded objects visible in the view, moved by globalOffset, out of the region.
void _TXSubtractObjectRgns(RgnHandle region, Point globalOffset, TXHandle rec);
