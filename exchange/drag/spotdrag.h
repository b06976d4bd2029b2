// Dragging objects out: one object or the selected objects of a list, with the private object
// flavor and public picture and text flavors made only when a receiver asks.
#pragma once

#include "platform/gui/drag.h"
#include "store/objread.h"

// True when the drag was tracked without error; false without allowDrag or when the mouse did
// not move. The event's point is global.
Boolean PickSpot(const EventRecord* event, objread* descriptor);
// The same for the selected objects of the descriptor's list that allow dragging.
Boolean PickSelectedSpots(const EventRecord* event, objread* descriptor);
// The drag image of one object, or none (both outputs null) over translucentDragLimit pixels.
OSErr MakeSpotDragImage(GWorldPtr* world, RgnHandle* region, Handle list, SInt16 index);
// The object send-data procedure.
OSErr MySendSpotDataProc(FlavorType type, void* refCon, DragItemRef item, DragRef drag);
