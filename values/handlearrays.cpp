// Handle arrays: growable arrays of fixed-size elements in a handle, and the directory use list.
#include "values/handlearrays.h"

#include <cstring>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/memoryguard.h"

short qadd(Handle array, long* index, Size elementsize) {
  if (*index < 0) return 0;
  const Size oldsize = GetHandleSize(array);
  const long count = long(oldsize / elementsize);
  if (*index > count) *index = count;
  if (const short shortage = nomemory(oldsize + elementsize)) return shortage;
  SetHandleSize(array, oldsize + elementsize);
  if (const OSErr err = MemError()) return err;
  char* base = *array;
  const Size at = *index * elementsize;
  std::memmove(base + at + elementsize, base + at, std::size_t(oldsize - at));
  return 0;
}

void qdelete(Handle array, long index, Size elementsize) {
  const Size size = GetHandleSize(array);
  const long count = long(size / elementsize);
  if (index < 0 || index >= count) return;
  char* base = *array;
  const Size at = index * elementsize;
  std::memmove(base + at, base + at + elementsize, std::size_t(size - at - elementsize));
  SetHandleSize(array, size - elementsize);
}

// Past this many remembered folders new ones go in at this place rather than at the end, so the
// oldest entries keep their positions.
constexpr long kDirListInsertLimit = 50000;

void addir(SInt16 volume, SInt32 dirid) {
  if (!mainglobals.dirlist) {
    mainglobals.dirlist = NewHandle(0);
    if (!mainglobals.dirlist) return;
  }
  Handle list = mainglobals.dirlist;
  const long count = long(GetHandleSize(list) / Size(sizeof(dirlistentry)));
  auto* entries = reinterpret_cast<dirlistentry*>(*list);
  for (long i = 0; i < count; ++i)
    if (entries[i].volume == volume && entries[i].dirid == dirid) {
      ++entries[i].uses;
      return;
    }
  long at = count < kDirListInsertLimit ? count : kDirListInsertLimit;
  if (qadd(list, &at, Size(sizeof(dirlistentry))) != 0) return;
  reinterpret_cast<dirlistentry*>(*list)[at] = dirlistentry{volume, dirid, 1};
}
