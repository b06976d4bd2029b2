// Object utilities: colour remapping of spots, a background's number in card order, cache sweeps.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// Remaps the colours of spots [first, end) of the list from the source colour table to the target
// table (the global record's, else the current port's): each source entry goes to the nearest
// target entry by |dr| + |dg| + |db|, the earlier of equally near ones. Groups are remapped
// through their nested lists, colour bitmaps pixel by pixel.
void changecolor(Handle spots, long first, long end, Handle sourceclut);
// The 1-based number of the background among the distinct backgrounds met in card order: 0, 37
// when memory is short, 60 when no card uses it.
short backidtobacknum(file* f, Handle window, SInt32 backstoreid, SInt32* number);
// Evicts every cached object of the project that nothing uses.
void purgeold(file* f);
