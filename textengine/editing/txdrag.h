// Drags of a record's selection: the drag with the record's flavors promised, its image and
// outline, the data of each flavor on request, and the modifier-free trash test.
//
// The private flavor 'WE* ' (sender-only, 4 bytes, big-endian) holds the serial of the record the
// drag came from, which _TXRecordOfDragSerial turns back into the record while it lives.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "textengine/txtypes.h"

// The answer of _TXDrag when the button went up without the mouse moving: an ordinary click.
constexpr SInt32 kTXMouseDidNotMove = 128;
constexpr FlavorType kTXPrivateDragFlavor = fourcc("WE* ");

// Drags the selection from a mouse-down in it (point in the port's coordinates): 0 after a
// drag, kTXMouseDidNotMove, or the error of a step that failed.
SInt32 _TXDrag(Point mousePoint, UInt16 modifiers, UInt32 clickTime, TXHandle rec);
// The drag region of the selection (global) and, within translucentDragLimit pixels, an image of
// it; -108 when the selection has no hilite region.
OSErr _TXMakeDragImage(GWorldPtr* world, RgnHandle* region, TXHandle rec);
// The send-data procedure of a record's drag; the reference value is the record.
OSErr _TXSendFlavor(FlavorType type, void* refCon, DragItemRef item, DragRef drag);
// No drop location is known here, so no drag ever reached the trash.
Boolean TXDraggedToTrash(DragRef drag);
// A new region, the one-pixel rim of the region.
OSErr _TXOutlineRgn(RgnHandle region, RgnHandle* rim);
// The record whose drag carries this serial, null once it is gone.
TXHandle _TXRecordOfDragSerial(UInt32 serial);
