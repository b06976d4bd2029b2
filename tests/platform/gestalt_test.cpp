// Tests of the Gestalt selectors and the operating-system probes.
#include "platform/core/gestalt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

namespace {

TEST(Gestalt, KnownSelectorsAnswer) {
  struct Case {
    OSType selector;
    SInt32 mask, expected;
  };
  const Case cases[] = {
      {fourcc("sysv"), 0xFFFF, 0x1068},
      {fourcc("sys1"), -1, 10},
      {fourcc("sys2"), -1, 6},
      {fourcc("sys3"), -1, 8},
      {fourcc("cntl"), 0x1, 0x1},   // controls present
      {fourcc("cmnu"), 0x2, 0x2},   // contextual menus
      {fourcc("ppcf"), 0x10, 0x0},  // no vector unit
      {fourcc("addr"), 0x2, 0x2},
  };
  for (const auto& c : cases) {
    SInt32 response = -1;
    ASSERT_EQ(Gestalt(c.selector, &response), noErr) << c.selector;
    EXPECT_EQ(response & c.mask, c.expected) << c.selector;
  }
  SInt32 response = 0;
  EXPECT_EQ(Gestalt(fourcc("uisv"), &response), noErr);
  EXPECT_EQ(Gestalt(fourcc("qd  "), &response), noErr);
  EXPECT_GT(response, 0x1FF);
  ASSERT_EQ(Gestalt(fourcc("ram "), &response), noErr);
  EXPECT_EQ(UInt64(response), std::min<UInt64>(PhysicalMemoryBytes(), 0x7FFFFFFF));
}

TEST(Gestalt, UnknownSelectorOrMissingResponseFails) {
  SInt32 response = 1234;
  // Unknown, and layers not built yet (drag and drop, movies, sound).
  for (OSType absent : {fourcc("zzzz"), fourcc("drag"), fourcc("qtim"), fourcc("snd ")}) {
    EXPECT_EQ(Gestalt(absent, &response), gestaltUndefSelectorErr) << absent;
  }
  EXPECT_EQ(response, 1234);
  EXPECT_EQ(Gestalt(fourcc("sysv"), nullptr), paramErr);
}

TEST(Gestalt, ProbesDescribeTheRealSystem) {
  EXPECT_FALSE(OperatingSystemName().empty());
  EXPECT_FALSE(OperatingSystemVersion().empty());
  EXPECT_FALSE(ProcessorName().empty());
  EXPECT_EQ(MemoryPageSize(), sysconf(_SC_PAGESIZE));
  EXPECT_EQ(PhysicalMemoryBytes(), UInt64(sysconf(_SC_PHYS_PAGES)) * UInt64(sysconf(_SC_PAGESIZE)));
}

}  // namespace
