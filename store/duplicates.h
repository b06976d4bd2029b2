// In-memory copies: spot defaults, deep duplicates of alt lists, embedded objects and spot lists,
// and the search signature of a spot list's field texts.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Sets the defaults of a new spot: selection 1, flags 0x08000007, display bytes
// 00 01 00 01 00 FF 00 FF 00 00 00 00, white fill, black pen, pen 1 by 1, every handle and run-time
// record cleared; style, class, id, rectangle, text font and size are left as set.
void defaultspot(spot& s);

// Each replaces what the field holds by a deep copy. A failure part-way disposes the partial copy
// and leaves the field holding what it held: 0 or a memory error.
OSErr dupealt(Handle* field);
OSErr dupeiota(Handle* field);
OSErr dupelegacyiota(Handle* field);
// A field with a live text record gets its current text in the copy.
OSErr dupespot(Handle* field);
// Appends a deep copy of spot `index` of the source list to the destination list.
OSErr clonespot(Handle source, long index, Handle destination);

// Runs the signature of every field text of the list into the 32-byte block; a list without
// fields leaves it as it was.
void buildhash(UInt8* signature, Handle spots);
