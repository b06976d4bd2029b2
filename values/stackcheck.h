// The stack check: how much stack the running thread has left before deep recursion must stop.
#pragma once

#include <cstdint>

#include "platform/core/mactypes.h"

namespace stackcheckparts {

// The lowest address the running thread's stack may reach, its reserve kept; 0 until found.
extern constinit thread_local std::uintptr_t stackfloor;
// Finds and keeps stackfloor; 0 when the thread's bounds cannot be read.
std::uintptr_t findstackfloor();
// The stack pointer is counted with this allowance below the caller's frame.
inline constexpr std::uintptr_t kFrameAllowance = 80;

// Bytes of stack left below `here` (an address in the caller's frame), less the reserve.
inline SInt64 spaceleft(std::uintptr_t here) {
  std::uintptr_t floor = stackfloor;
  if (floor == 0) floor = findstackfloor();
  if (floor == 0) return 0;
  return SInt64(here - kFrameAllowance) - SInt64(floor);
}

}  // namespace stackcheckparts

// Bytes of stack left to the running thread, less a reserve; negative once the reserve is reached.
SInt64 myStackSpace();
// 1 when `wanted` bytes exceed the stack left. The evaluator, the runner and the message sender ask
// for 32768 bytes and stop with script error 50 on 1. Inline: every statement asks more than once.
inline short nostack(SInt64 wanted) {
  const char here = 0;
  return wanted > stackcheckparts::spaceleft(reinterpret_cast<std::uintptr_t>(&here)) ? 1 : 0;
}
// Whether `wanted` bytes fit the stack left, with no call: false also while the thread's stack
// floor is not yet found, which a caller's slower path then finds (through nostack).
inline bool stackroomknown(SInt64 wanted) {
  const char here = 0;
  return stackcheckparts::stackfloor != 0 &&
         wanted <= stackcheckparts::spaceleft(reinterpret_cast<std::uintptr_t>(&here));
}
