// The memory guard: a running total of requests, checked against free memory now and then.
#include "store/memoryguard.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/memoryroutes.h"
#include "store/objectcache.h"

long lastmemreq = 0;
long lastmemavail = 0;
memoryroutes memoryhooks{};

namespace memoryguardparts {
long long requestedsincecheck = 0;
}  // namespace memoryguardparts

namespace {

// One pass: while memory is short, every cache gives up what it can, until none frees anything.
bool freeduntil(long long needed) {
  while (FreeMem() < needed) {
    bool freed = false;
    if (memoryhooks.cleanhier != nullptr && memoryhooks.cleanhier() != 0) freed = true;
    if (memoryhooks.cleanpicts != nullptr && memoryhooks.cleanpicts() != 0) freed = true;
    for (file* f = mainglobals.openfiles; f != nullptr; f = f->next)
      if (cleanold(f) != 0) freed = true;
    if (!freed) return false;
  }
  return true;
}

}  // namespace

short memoryguardparts::checkmemory(Size bytes) {
  const long long needed = requestedsincecheck + bytes;
  requestedsincecheck = 0;
  // Blocks are freed when disposed, so there is no string list or heap to purge between the
  // passes: the second only retries what the caches can give back by then.
  if (freeduntil(needed) || freeduntil(needed)) return 0;
  lastmemreq = long((needed + 1023) / 1024);
  lastmemavail = FreeMem();
  return 1;
}
