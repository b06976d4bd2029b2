// The stack check, from the real bounds of the running thread's stack.
//
// A thread's stack is a fixed block: its lowest usable address comes from the thread's attributes.
// The main thread's stack grows on demand up to the stack limit; when the mapping below it is
// nearer than that, the kernel stops the growth a guard gap above that mapping, so the gap is kept
// in reserve as well. An unlimited stack limit gets a fixed budget: without one, a runaway
// recursion would only stop when memory runs out.
#include "values/stackcheck.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Kept back for what runs after a check succeeds (system calls, signal frames, library code).
constexpr std::uintptr_t kReserve = 65536;
// The kernel's default stack guard gap: 256 pages.
constexpr std::uintptr_t kMainThreadGuardGap = 256 * 4096;
// The main thread's budget when the stack limit is unlimited.
constexpr std::uintptr_t kUnlimitedBudget = 64 * 1024 * 1024;

std::uintptr_t lowestusable() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* base = nullptr;
  std::size_t size = 0;
  std::size_t guard = 0;
  pthread_attr_getstack(&attributes, &base, &size);
  pthread_attr_getguardsize(&attributes, &guard);
  pthread_attr_destroy(&attributes);
  const auto low = reinterpret_cast<std::uintptr_t>(base);
  if (getpid() != pid_t(syscall(SYS_gettid))) return low + guard + kReserve;
  const std::uintptr_t top = low + size;
  rlimit limit{};
  std::uintptr_t budget = kUnlimitedBudget;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) budget = limit.rlim_cur;
  std::uintptr_t usable = size < budget ? size : budget;
  // Bounded by the mapping below rather than by the limit (which it misses by a page or two).
  if (size + kReserve < budget) usable = usable > kMainThreadGuardGap ? usable - kMainThreadGuardGap : 0;
  return top - usable + kReserve;
}

}  // namespace

namespace stackcheckparts {

constinit thread_local std::uintptr_t stackfloor = 0;

std::uintptr_t findstackfloor() {
  stackfloor = lowestusable();
  return stackfloor;
}

}  // namespace stackcheckparts

SInt64 myStackSpace() {
  const char here = 0;
  return stackcheckparts::spaceleft(reinterpret_cast<std::uintptr_t>(&here));
}
