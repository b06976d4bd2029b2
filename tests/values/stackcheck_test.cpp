// The stack check and the probes of the system and the address space.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>

#include "platform/core/gestalt.h"
#include "values/osprobes.h"
#include "values/stackcheck.h"

namespace {

// Recurses until the stack check says stop, as the evaluator does; answers the depth reached.
int recurse(int depth) {
  volatile char frame[4096];
  std::memset(const_cast<char*>(frame), depth & 0xFF, sizeof frame);
  if (nostack(32768)) return depth;
  return recurse(depth + 1) + (frame[100] & 0);
}

TEST(StackCheck, StopsDeepRecursionOnTheMainThread) {
  EXPECT_EQ(nostack(0), 0);
  EXPECT_GT(myStackSpace(), 32768);
  EXPECT_EQ(nostack(SInt64(1) << 40), 1);
  EXPECT_GT(recurse(0), 10);
}

void* recurseonthread(void* depth) {
  *static_cast<int*>(depth) = recurse(0);
  return nullptr;
}

TEST(StackCheck, FollowsTheBoundsOfASmallThreadStack) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 512 * 1024);
  int depth = -1;
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, recurseonthread, &depth), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  // 512 KB less the reserve and the requested 32 KB, in frames of a little over 4 KB.
  EXPECT_GT(depth, 50);
  EXPECT_LT(depth, 128);
}

TEST(Probes, AnswerFromTheSystemVersion) {
  SInt32 version = 0;
  ASSERT_EQ(Gestalt(fourcc("sysv"), &version), noErr);
  EXPECT_EQ(RunningOnCarbonXdothree(), version >= 0x1030);
  EXPECT_EQ(RunningOnCarbonXdotfour(), version >= 0x1040);
  EXPECT_EQ(RunningOnCarbonXdotfive(), version >= 0x1050);
  EXPECT_EQ(RunningOnCarbonXdotsix(), version >= 0x1060);
  EXPECT_EQ(RunningOnCarbonXdotsix(), RunningOnCarbonXdotsix());
  SInt32 vector = 0;
  const bool hasvector = Gestalt(fourcc("ppcf"), &vector) == noErr && (vector & 16);
  EXPECT_EQ(IsAltiVecAvailable(), hasvector ? 16 : 0);
  EXPECT_EQ(is_pid_native(0), 1);
}

TEST(Probes, AddressSpace) {
  const SInt32 free = FreeVMem();
  EXPECT_GT(free, 0);
  EXPECT_GT(MaxVBlock(), 0);
  UInt64 address = 0, size = 0;
  ASSERT_EQ(VMAddressBlock(&address, &size), 0);
  EXPECT_GT(address, 0u);
  EXPECT_GT(size, 0u);
  // The region holding a stack variable contains it.
  int local = 0;
  address = reinterpret_cast<UInt64>(&local);
  ASSERT_EQ(VMAddressBlock(&address, &size), 0);
  EXPECT_LE(address, reinterpret_cast<UInt64>(&local));
  EXPECT_GT(address + size, reinterpret_cast<UInt64>(&local));
  address = UInt64(1) << 47;
  EXPECT_EQ(VMAddressBlock(&address, &size), 1);
}

}  // namespace
