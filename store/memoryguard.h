// The memory guard: asked before large allocations, frees what caches can spare.
#pragma once

#include "platform/core/mactypes.h"

namespace memoryguardparts {

// The real check runs only once per this many bytes requested.
inline constexpr long long kCheckEvery = 5000000;
// Bytes requested since the last real check.
extern long long requestedsincecheck;
// The real check, once kCheckEvery bytes were requested. Never inline: it is rare and calls
// into every cache.
[[gnu::noinline]] short checkmemory(Size bytes);

}  // namespace memoryguardparts

// 0 when `bytes` (about to be allocated) can be had, 1 when the memory could not be freed. Inline:
// every growth asks, and all but one in many thousands only counts.
inline short nomemory(Size bytes) {
  using namespace memoryguardparts;
  requestedsincecheck += bytes;
  if (bytes == 0 || requestedsincecheck < kCheckEvery) return 0;
  return checkmemory(bytes);
}

// The last request the guard could not satisfy, in kilobytes rounded up, and the memory then
// available; read by the memory error messages.
extern long lastmemreq;
extern long lastmemavail;

