// Name keys: the 32-bit key that every lookup by name compares before the name itself.
#pragma once

#include "platform/core/mactypes.h"

// The key of a length-prefixed name. It ignores case and accents, so names of one length that differ
// only so share a key; lookups confirm a key match by comparing the names apart from case.
void getkey(ConstStr255Param name, UInt32* key);

// The 0-based index of the user property of that name in a list of `uprop` entries: 1, or 0 when
// there is none or no list.
short findprop(Handle list, SInt16* index, ConstStr255Param name);
