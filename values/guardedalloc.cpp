// Allocation through the memory guard: the value code's way of making and growing handles.
#include "values/guardedalloc.h"

#include <cstring>
#include <vector>

#include "platform/core/memory.h"
#include "store/memoryguard.h"

Handle guardednewhandle(Size size) {
  if (size < 0 || nomemory(size) != 0) return nullptr;
  Handle h = NewHandle(size);
  if (h == nullptr || MemError() != noErr) return nullptr;
  return h;
}

bool guardedsethandlesize(Handle h, Size size) { return h != nullptr && guardedresize(h, GetHandleSize(h), size); }

Handle guardedptrtohand(const void* bytes, Size size) {
  Handle h = guardednewhandle(size);
  if (h != nullptr && size > 0) std::memcpy(*h, bytes, size_t(size));
  return h;
}

bool guardedappend(Handle h, const void* bytes, Size size) {
  if (h == nullptr || size < 0) return false;
  if (size == 0) return true;
  const Size old = GetHandleSize(h);
  const char* src = static_cast<const char*>(bytes);
  // A source inside the block would move with it: take a copy first.
  std::vector<char> own;
  if (src >= *h && src < *h + old) {
    own.assign(src, src + size);
    src = own.data();
  }
  if (!guardedsethandlesize(h, old + size)) return false;
  std::memcpy(*h + old, src, size_t(size));
  return true;
}
