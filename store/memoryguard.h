// The memory guard: asked before large allocations, frees what caches can spare.
#pragma once

#include "platform/core/mactypes.h"

// 0 when `bytes` (about to be allocated) can be had, 1 when the memory could not be freed.
short nomemory(Size bytes);

// The last request the guard could not satisfy, in kilobytes rounded up, and the memory then
// available; read by the memory error messages.
extern long lastmemreq;
extern long lastmemavail;

// The caches of other subsystems that give memory back; each answers non-zero when it freed
// something. An empty entry is a cache that is not present.
struct memoryservices {
  short (*cleanhier)();   // the compiled-script cache
  short (*cleanpicts)();  // the picture cache
};
extern memoryservices memoryhooks;
