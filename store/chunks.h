// Packed chunks: a handle's bytes inside a packed object, and the growing buffer they are written to.
//
// A chunk is a u32 big-endian length L, the L bytes, and one pad byte when L is odd, so every
// chunk ends on an even offset. An absent (null) handle writes nothing; an empty one writes a
// chunk of length 0. A writing buffer is a handle with the bytes used and its capacity, kept by
// the caller; it grows with slack so that a whole object is written in a few reallocations.
#pragma once

#include "platform/core/mactypes.h"

// Appends the source as a chunk at *used and disposes the source. 0 (nothing written for a null
// target or source) or a memory error.
OSErr packobj(Handle target, Size* used, Size* capacity, Handle source);
// Reads the chunk at *offset into a new handle and advances past it. A chunk that does not fit
// the block gives no handle, leaves the offset and is not an error.
OSErr unpackobj(Handle block, Size* offset, Handle* out);
// Appends the handle's bytes as they are / as one chunk; the handle stays with its owner.
OSErr fastone(Handle buffer, Size* used, Size* capacity, Handle h);
OSErr fastobj(Handle buffer, Size* used, Size* capacity, Handle h);
// Appends n bytes at the end of the handle / moves its last n bytes out and shrinks it.
void putail(Handle h, const void* source, Size n);
void getail(Handle h, void* destination, Size n);
