#include "platform/core/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

Handle handleOf(const std::string& text) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  return h;
}

std::string textOf(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

TEST(Memory, GrowAndShrinkKeepContent) {
  Handle h = handleOf("abcdef");
  SetHandleSize(h, 100000);
  ASSERT_EQ(MemError(), noErr);
  EXPECT_EQ(std::string(*h, 6), "abcdef");
  EXPECT_EQ((*h)[99999], 0);
  SetHandleSize(h, 3);
  EXPECT_EQ(textOf(h), "abc");
  SetHandleSize(h, 0);
  EXPECT_EQ(GetHandleSize(h), 0);
  EXPECT_NE(*h, nullptr);
  DisposeHandle(h);
}

TEST(Memory, ImpossibleSizesGiveMemFull) {
  EXPECT_EQ(NewHandle(-1), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(NewHandle(kMaxBlockSize + 1), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  Handle h = handleOf("keep");
  SetHandleSize(h, -5);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(textOf(h), "keep");
  DisposeHandle(h);
}

// The page cache fills most of a long-running machine's memory; the kernel gives it back on
// demand, so a request that fits what it can reclaim must not be refused as out of memory.
TEST(Memory, FreeMemoryCountsWhatTheKernelCanReclaim) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long long kilobytes = -1;
  while (meminfo >> key && key != "MemAvailable:") meminfo.ignore(256, '\n');
  if (!(meminfo >> kilobytes)) GTEST_SKIP() << "/proc/meminfo gives no MemAvailable";
  const long long expected = std::min<long long>(kilobytes * 1024, kMaxBlockSize);
  EXPECT_GE(static_cast<long long>(FreeMem()), expected * 9 / 10);
}

TEST(Memory, RegistryKnowsLiveBlocks) {
  const long before = LiveHandleCount();
  Handle h = NewHandleClear(16);
  EXPECT_TRUE(IsHandleValid(h));
  EXPECT_EQ(LiveHandleCount(), before + 1);
  DisposeHandle(h);
  EXPECT_FALSE(IsHandleValid(h));
  EXPECT_EQ(LiveHandleCount(), before);
  // Room for a whole block record, so that only the range test tells it apart from a handle.
  alignas(32) std::array<char, 32> outside{};
  EXPECT_FALSE(IsHandleValid(reinterpret_cast<Handle>(outside.data())));
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(outside.data())), 0);
  EXPECT_EQ(MemError(), memWZErr);
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  EXPECT_EQ(MemError(), nilHandleErr);

  Handle live = NewHandle(40);
  auto* inside = reinterpret_cast<Handle>(reinterpret_cast<char*>(live) + 8);
  EXPECT_FALSE(IsHandleValid(inside));
  EXPECT_EQ(GetHandleSize(inside), 0);
  EXPECT_EQ(MemError(), memWZErr);
  EXPECT_EQ(HandleChangeCount(inside), 0u);
  EXPECT_EQ(GetHandleSize(live), 40);
  EXPECT_EQ(MemError(), noErr);
  DisposeHandle(live);
  EXPECT_EQ(HandleChangeCount(nullptr), 0u);

  Ptr p = NewPtrClear(10);
  EXPECT_TRUE(IsPointerValid(p));
  EXPECT_EQ(GetPtrSize(p), 10);
  DisposePtr(p);
  EXPECT_FALSE(IsPointerValid(p));
}

// A renewed block keeps its bytes, room and lock under the new handle; the old handle is dead, as
// any disposed one, and the count of live handles is unchanged. Not live: null, h untouched.
TEST(Memory, RenewedBlocksKeepTheirBytesUnderANewHandle) {
  const long before = LiveHandleCount();
  Handle old = handleOf("renewed block");
  HLock(old);
  const UInt64 changes = HandleChangeCount(old);
  const Ptr bytes = *old;
  Handle renewed = RenewHandle(old);
  ASSERT_NE(renewed, nullptr);
  EXPECT_NE(renewed, old);
  EXPECT_FALSE(IsHandleValid(old));
  EXPECT_EQ(GetHandleSize(old), 0);
  EXPECT_EQ(MemError(), memWZErr);
  EXPECT_EQ(*renewed, bytes);
  EXPECT_EQ(textOf(renewed), "renewed block");
  EXPECT_TRUE(HIsLocked(renewed));
  EXPECT_GT(HandleChangeCount(renewed), changes);
  EXPECT_EQ(LiveHandleCount(), before + 1);
  HUnlock(renewed);
  DisposeHandle(renewed);
  EXPECT_EQ(LiveHandleCount(), before);
  EXPECT_EQ(RenewHandle(old), nullptr);
  EXPECT_EQ(MemError(), memWZErr);
  EXPECT_EQ(RenewHandle(nullptr), nullptr);
  EXPECT_EQ(MemError(), nilHandleErr);
}

TEST(Memory, ChangeCountsRiseWithEveryEditAndNeverRepeat) {
  Handle h = handleOf("abc");
  const UInt64 made = HandleChangeCount(h);
  EXPECT_GT(made, 0u);
  SetHandleSize(h, 3);
  const UInt64 resized = HandleChangeCount(h);
  EXPECT_GT(resized, made);
  Munger(h, 0, nullptr, 1, "x", 1);
  EXPECT_GT(HandleChangeCount(h), resized);
  PtrAndHand("d", h, 1);
  const UInt64 last = HandleChangeCount(h);
  EXPECT_GT(last, resized);
  DisposeHandle(h);
  EXPECT_EQ(HandleChangeCount(h), 0u);
  // Disposed records are handed out again in turn: take them until this one comes back.
  std::vector<Handle> taken;
  Handle again = nullptr;
  while (again != h && taken.size() < 1000000) {
    again = NewHandle(1);
    taken.push_back(again);
  }
  ASSERT_EQ(again, h);
  EXPECT_GT(HandleChangeCount(again), last);
  for (Handle t : taken) DisposeHandle(t);
}

TEST(Memory, ChangeCountsNeverRepeatAcrossHandles) {
  Handle a = handleOf("a");
  Handle b = handleOf("b");
  EXPECT_NE(HandleChangeCount(a), HandleChangeCount(b));
  const UInt64 before = HandleChangeCount(b);
  SetHandleSize(a, 2);
  EXPECT_GT(HandleChangeCount(a), before);
  DisposeHandle(a);
  DisposeHandle(b);
}

TEST(Memory, CopiesAndAppends) {
  Handle a = handleOf("abc");
  Handle copy = a;
  ASSERT_EQ(HandToHand(&copy), noErr);
  EXPECT_NE(copy, a);
  EXPECT_EQ(textOf(copy), "abc");

  EXPECT_EQ(HandAndHand(a, copy), noErr);
  EXPECT_EQ(textOf(copy), "abcabc");
  EXPECT_EQ(HandAndHand(copy, copy), noErr);
  EXPECT_EQ(textOf(copy), "abcabcabcabc");
  EXPECT_EQ(PtrAndHand("xy", a, 2), noErr);
  EXPECT_EQ(textOf(a), "abcxy");
  EXPECT_EQ(PtrToXHand("q", a, 1), noErr);
  EXPECT_EQ(textOf(a), "q");
  DisposeHandle(a);
  DisposeHandle(copy);
}

struct MungerCase {
  const char* name;
  std::string start;
  Size offset;
  const char* find;  // null: replace at offset
  Size findLength;
  const char* with;  // null: search only
  Size withLength;
  Size result;
  std::string after;
};

class MungerTest : public ::testing::TestWithParam<MungerCase> {};

TEST_P(MungerTest, Edits) {
  const MungerCase& c = GetParam();
  Handle h = handleOf(c.start);
  EXPECT_EQ(Munger(h, c.offset, c.find, c.findLength, c.with, c.withLength), c.result);
  EXPECT_EQ(textOf(h), c.after);
  DisposeHandle(h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MungerTest,
    ::testing::Values(MungerCase{"replace", "banana", 0, "an", 2, "AN", 2, 3, "bANana"},
                      MungerCase{"replaceFromOffset", "banana", 2, "an", 2, "AN", 2, 5, "banANa"},
                      MungerCase{"grow", "banana", 0, "n", 1, "NNN", 3, 5, "baNNNana"},
                      MungerCase{"delete", "banana", 0, "an", 2, "", 0, 1, "bana"},
                      MungerCase{"insertAtOffset", "abc", 1, nullptr, 0, "XY", 2, 3, "aXYbc"},
                      MungerCase{"replaceLengthAtOffset", "abcdef", 1, nullptr, 2, "Z", 1, 2, "aZdef"},
                      MungerCase{"replaceToEnd", "abcdef", 2, nullptr, -1, "!", 1, 3, "ab!"},
                      MungerCase{"searchOnly", "abcabc", 1, "abc", 3, nullptr, 0, 3, "abcabc"},
                      MungerCase{"notFound", "abc", 0, "zz", 2, "y", 1, -1, "abc"},
                      MungerCase{"offsetPastEnd", "abc", 4, nullptr, 0, "y", 1, -1, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Memory, MungerWithReplacementInsideTheBlock) {
  Handle h = handleOf("abc");
  EXPECT_EQ(Munger(h, 3, nullptr, 0, *h, 3), 6);
  EXPECT_EQ(textOf(h), "abcabc");
  DisposeHandle(h);
}

TEST(Memory, SimulatedShortageFailsCleanly) {
  Handle h = handleOf("data");
  SimulateMemoryShortage(0);
  EXPECT_EQ(NewHandle(4), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  SetHandleSize(h, 400);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(textOf(h), "data");
  SimulateMemoryShortage(-1);
  Handle ok = NewHandle(4);
  EXPECT_NE(ok, nullptr);
  DisposeHandle(ok);
  DisposeHandle(h);
}

// Resizes that stay within a block's room take a shorter way: the shortage, the change counts and
// the zeroing of new bytes must come out as on the long one.
TEST(Memory, ResizesWithinTheRoomKeepShortagesCountsAndZeroes) {
  Handle h = handleOf(std::string(40, 'x'));
  SimulateMemoryShortage(0);
  UInt64 count = HandleChangeCount(h);
  SetHandleSize(h, 41);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(GetHandleSize(h), 40);
  EXPECT_GT(HandleChangeCount(h), count);
  SetHandleSize(h, 13);  // a shrink takes nothing
  EXPECT_EQ(MemError(), noErr);
  SimulateMemoryShortage(-1);
  // The room past the size still holds the old bytes: each byte grown back must be zero.
  for (Size size = 14; size <= 40; ++size) {
    count = HandleChangeCount(h);
    SetHandleSize(h, size);
    ASSERT_EQ(MemError(), noErr);
    EXPECT_GT(HandleChangeCount(h), count);
    EXPECT_EQ(textOf(h), std::string(13, 'x') + std::string(size_t(size - 13), '\0')) << size;
  }
  DisposeHandle(h);
}

// A growth into a block's room hands out the bytes past the size and changes nothing else; one
// the room does not hold, or any growth while a shortage is simulated, is left to SetHandleSize.
// MemError is left as it was: the answer alone tells.
TEST(Memory, GrowingInTheRoomHandsOutTheBytesPastTheSize) {
  Handle h = handleOf(std::string(20, 'x'));  // a block of the 32-byte class
  UInt64 count = HandleChangeCount(h);
  GetHandleSize(nullptr);
  Ptr at = GrowHandleInRoom(h, 5);
  ASSERT_EQ(at, *h + 20);
  EXPECT_EQ(MemError(), nilHandleErr);
  EXPECT_EQ(GetHandleSize(h), 25);
  EXPECT_GT(HandleChangeCount(h), count);
  std::memcpy(at, "abcde", 5);
  EXPECT_EQ(textOf(h), std::string(20, 'x') + "abcde");
  EXPECT_EQ(GrowHandleInRoom(h, 0), *h + 25);

  struct refusal {
    const char* label;
    Handle handle;
    Size count;
    long shortage;  // -1: none simulated
  };
  const refusal refusals[] = {
      {"past the room", h, 8, -1}, {"negative", h, -1, -1}, {"under a shortage", h, 1, 10}, {"null", nullptr, 1, -1},
      {"not a handle", reinterpret_cast<Handle>(&count), 1, -1},
  };
  for (const refusal& r : refusals) {
    count = HandleChangeCount(h);
    SimulateMemoryShortage(r.shortage);
    EXPECT_EQ(GrowHandleInRoom(r.handle, r.count), nullptr) << r.label;
    SimulateMemoryShortage(-1);
    EXPECT_EQ(GetHandleSize(h), 25) << r.label;
    EXPECT_EQ(HandleChangeCount(h), count) << r.label;
  }
  DisposeHandle(h);
}

// Sizes around the small-block classes and past them.
constexpr Size kBlockSizes[] = {0, 1, 15, 16, 17, 31, 100, 255, 256, 257, 1000, 5000};

std::string patternOf(Size size, char seed) {
  std::string text(size_t(size), ' ');
  for (size_t i = 0; i < text.size(); ++i) text[i] = char(seed + i % 7);
  return text;
}

TEST(Memory, BlocksKeepContentAcrossEveryResize) {
  for (Size from : kBlockSizes) {
    for (Size to : kBlockSizes) {
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      Handle h = handleOf(patternOf(from, 'a'));
      SetHandleSize(h, to);
      ASSERT_EQ(MemError(), noErr);
      const Size kept = std::min(from, to);
      EXPECT_EQ(std::string(*h, size_t(kept)), patternOf(kept, 'a'));
      EXPECT_EQ(std::string(*h + kept, size_t(to - kept)), std::string(size_t(to - kept), '\0'));
      // Back to where it started: the bytes that came back are new ones, so zero.
      SetHandleSize(h, from);
      EXPECT_EQ(std::string(*h, size_t(kept)), patternOf(kept, 'a'));
      EXPECT_EQ(std::string(*h + kept, size_t(from - kept)), std::string(size_t(from - kept), '\0'));
      DisposeHandle(h);
    }
  }
}

// A block grown a byte at a time passes from the small classes to blocks large enough for the
// allocator to map them by pages, and moves many times on the way: every byte stays.
TEST(Memory, BlocksGrownByteByByteKeepEveryByte) {
  constexpr Size kGrown = 600000;
  Handle h = handleOf("");
  for (Size size = 0; size < kGrown; ++size) {
    SetHandleSize(h, size + 1);
    ASSERT_EQ(MemError(), noErr) << size;
    (*h)[size] = char('a' + size % 7);
  }
  EXPECT_EQ(textOf(h), patternOf(kGrown, 'a'));
  DisposeHandle(h);
}

TEST(Memory, BlocksOfEverySizeStayApartAndComeBackCleared) {
  const long before = LiveHandleCount();
  for (int round = 0; round < 3; ++round) {
    std::vector<Handle> handles;
    for (Size size = 0; size <= 600; ++size) {
      handles.push_back(handleOf(patternOf(size, char('A' + size % 13))));
      EXPECT_NE(*handles.back(), nullptr);
    }
    for (Size size = 0; size <= 600; ++size) {
      ASSERT_EQ(textOf(handles[size_t(size)]), patternOf(size, char('A' + size % 13))) << size;
    }
    // Disposed out of order, so the blocks made next reuse them in a different order.
    for (size_t i = 0; i < handles.size(); i += 2) DisposeHandle(handles[i]);
    for (size_t i = 1; i < handles.size(); i += 2) DisposeHandle(handles[i]);
    for (Size size : kBlockSizes) {
      Handle h = NewHandleClear(size);
      EXPECT_EQ(textOf(h), std::string(size_t(size), '\0')) << size;
      DisposeHandle(h);
    }
  }
  EXPECT_EQ(LiveHandleCount(), before);
}

TEST(Memory, ManyBlocksOfOneSizeComeAndGo) {
  const long before = LiveHandleCount();
  for (int round = 0; round < 2; ++round) {
    std::vector<Handle> handles(5000);
    for (size_t i = 0; i < handles.size(); ++i) handles[i] = handleOf(std::to_string(i));
    for (size_t i = 0; i < handles.size(); ++i) ASSERT_EQ(textOf(handles[i]), std::to_string(i));
    for (Handle h : handles) DisposeHandle(h);
    EXPECT_EQ(LiveHandleCount(), before);
  }
}

TEST(Memory, EmptyBlocksHaveTheirOwnAddresses) {
  Handle a = NewHandle(0);
  Handle b = NewHandleClear(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(*a, nullptr);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(GetHandleSize(a), 0);
  PtrAndHand("z", a, 1);
  EXPECT_EQ(textOf(a), "z");
  DisposeHandle(a);
  DisposeHandle(b);
}

TEST(Memory, SimulatedShortageCountsEveryAllocation) {
  Handle cached = NewHandle(8);
  DisposeHandle(cached);  // a block of that size is there to be reused: the shortage still counts
  Handle h = NewHandle(8);
  SimulateMemoryShortage(3);
  Handle first = NewHandle(8);
  EXPECT_NE(first, nullptr);
  SetHandleSize(h, 9);  // grows within its room, still an allocation
  EXPECT_EQ(MemError(), noErr);
  SetHandleSize(h, 2);  // shrinking is none
  EXPECT_EQ(MemError(), noErr);
  SetHandleSize(h, 500);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(NewHandle(0), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  SetHandleSize(h, 501);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(GetHandleSize(h), 500);
  Handle copy = nullptr;
  EXPECT_EQ(PtrToHand("ab", &copy, 2), memFullErr);
  EXPECT_EQ(NewPtr(4), nullptr);
  SimulateMemoryShortage(-1);
  DisposeHandle(first);
  DisposeHandle(h);
}

TEST(Memory, ErrorsBelongToTheirThread) {
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  ASSERT_EQ(MemError(), nilHandleErr);
  OSErr seen = nilHandleErr;
  std::thread other([&seen] {
    Ptr p = NewPtr(4);
    seen = MemError();
    DisposePtr(p);
  });
  other.join();
  EXPECT_EQ(seen, noErr);
  EXPECT_EQ(MemError(), nilHandleErr);
}

}  // namespace
