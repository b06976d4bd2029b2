// The engine's own clipboard of objects (mainglobals.objectscrap: the list, then the colour table
// of the layer the objects came from) and the object-list operations it rests on, used on any
// spot list: deep copy, transfer and disposal of the records chosen by selection state.
#pragma once

#include "platform/core/mactypes.h"

// Which records of a list an operation takes; any other value takes none.
enum : short { spotsunselected = 0, spotsselected = 1, spotsall = 2 };

// The records of the object scrap, each owning its handles; never null after start-up.
Handle objectscraplist();
// The 2064-byte colour table the scrap's colour indexes refer to; size 0 when there is none.
Handle objectscrapclut();

// Appends deep copies of the chosen records to the destination, in source order. Nothing is
// copied when the memory guard refuses; a failed growth stops after the records already copied.
void copyspot(Handle source, Handle destination, short mode);
// Appends the chosen records themselves (their handles shared): the caller then drops them from
// the source without disposing, so their handles pass to the destination.
void stealspot(Handle source, Handle destination, short mode);
// Disposes the chosen records with all they own and closes the gap, keeping the order of the
// rest. Selected records of the current window's layers lose their compiled scripts too.
void dumpspot(Handle list, short mode);
