// The memory guard: a running total of requests, checked against free memory now and then.
#include "store/memoryguard.h"

#include "platform/core/memory.h"

long lastmemreq = 0;
long lastmemavail = 0;

namespace {

// The real check runs only once per this many bytes requested.
constexpr long long kCheckEvery = 5000000;
long long requestedSinceCheck = 0;

}  // namespace

short nomemory(Size bytes) {
  requestedSinceCheck += bytes;
  if (bytes == 0 || requestedSinceCheck < kCheckEvery) return 0;
  const long long needed = requestedSinceCheck + bytes;
  requestedSinceCheck = 0;
  // The caches that can give memory back (compiled scripts, pictures, unused cached objects)
  // join the passes here as they are built; until then free memory alone decides.
  if (FreeMem() >= needed) return 0;
  lastmemreq = long((needed + 1023) / 1024);
  lastmemavail = FreeMem();
  return 1;
}
