// Allocation through the memory guard: the value code's way of making and growing handles.
#pragma once

#include "platform/core/mactypes.h"

// Script error number for a memory shortage.
constexpr short kErrNoMemory = 37;

// A new handle of `size` bytes, or null when the guard or the memory manager refuses.
Handle guardednewhandle(Size size);
// Resizes h; false (h unchanged) when the guard or the memory manager refuses a growth.
bool guardedsethandlesize(Handle h, Size size);
// The same for a live handle whose present size the caller holds: the size is not read again.
bool guardedresize(Handle h, Size old, Size size);
// A new handle holding a copy of the bytes, or null.
Handle guardedptrtohand(const void* bytes, Size size);
// Appends the bytes to h; false (h unchanged) on a shortage. The bytes may lie inside h.
bool guardedappend(Handle h, const void* bytes, Size size);
