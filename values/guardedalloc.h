// Allocation through the memory guard: the value code's way of making and growing handles.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"
#include "store/memoryguard.h"

// Script error number for a memory shortage.
constexpr short kErrNoMemory = 37;

// A new handle of `size` bytes, or null when the guard or the memory manager refuses.
Handle guardednewhandle(Size size);
// Resizes h; false (h unchanged) when the guard or the memory manager refuses a growth.
bool guardedsethandlesize(Handle h, Size size);
// The same for a live handle whose present size the caller holds: the size is not read again.
// Inline: text grown a few bytes at a time (every append) stays within its block's room, where
// the call cost as much as the resize.
inline bool guardedresize(Handle h, Size old, Size size) {
  if (size < 0) return false;
  if (size > old && nomemory(size - old) != 0) return false;
  SetHandleSize(h, size);
  return MemError() == noErr;
}
// A new handle holding a copy of the bytes, or null.
Handle guardedptrtohand(const void* bytes, Size size);
// Appends the bytes to h; false (h unchanged) on a shortage. The bytes may lie inside h.
bool guardedappend(Handle h, const void* bytes, Size size);
