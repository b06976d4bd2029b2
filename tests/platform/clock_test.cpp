// Tests of the tick and calendar clocks and the QuickDraw random generator.
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Clock, TicksRiseAtSixtyPerSecond) {
  const UInt32 before = TickCount();
  const SInt64 startMicros = Microseconds64();
  UInt32 finalTicks = 0;
  Delay(6, &finalTicks);
  const SInt64 elapsedMicros = Microseconds64() - startMicros;
  EXPECT_GE(finalTicks, before + 6);
  EXPECT_GE(TickCount(), finalTicks);
  // Six ticks span at least five full sixtieths of a second, whatever the phase at the start.
  EXPECT_GE(elapsedMicros, 5 * 1000000 / 60);
  Delay(0, nullptr);
}

TEST(Clock, AbsoluteTimeInNanosecondsAndTheWaitForATick) {
  const AbsoluteTime before = UpTime();
  const UInt32 due = TickCount() + 3;
  const SInt64 wait = MicrosecondsUntilTick(due);
  EXPECT_GT(wait, 2 * 1000000 / 60);
  EXPECT_LE(wait, 3 * 1000000 / 60 + 1);
  Delay(3, nullptr);
  EXPECT_EQ(MicrosecondsUntilTick(due), 0);
  EXPECT_EQ(MicrosecondsUntilTick(due - 100), 0);  // long past
  const AbsoluteTime after = UpTime();
  EXPECT_GE(AbsoluteDeltaToNanoseconds(after, before), Nanoseconds(wait) * 1000 - 1000000);
  EXPECT_EQ(AbsoluteDeltaToNanoseconds(before, after), 0u);
}

TEST(Clock, CoarseTicksTrailTheTicksByAtMostOne) {
  for (int round = 0; round < 3; ++round) {
    const UInt32 before = TickCount();
    const UInt32 coarse = CoarseTickCount();
    const UInt32 after = TickCount();
    EXPECT_LE(coarse, after);
    EXPECT_GE(coarse + 1, before);
    Delay(1, nullptr);
  }
}

TEST(Clock, DateTimeCountsLocalSecondsSince1904) {
  std::tm epoch1904{};
  epoch1904.tm_year = 4;  // 1904
  epoch1904.tm_mday = 1;
  const std::time_t unix1904 = timegm(&epoch1904);
  ASSERT_EQ(unix1904, -2082844800);

  const std::time_t before = std::time(nullptr);
  const SInt64 seconds = GetDateTime64();
  const std::time_t after = std::time(nullptr);
  std::tm local{};
  localtime_r(&before, &local);
  EXPECT_GE(seconds, SInt64(before) - unix1904 + local.tm_gmtoff);
  EXPECT_LE(seconds, SInt64(after) - unix1904 + local.tm_gmtoff);

  UInt32 classic = 0;
  GetDateTime(&classic);
  EXPECT_LE(UInt32(classic - UInt32(seconds)), 2u);
}

TEST(Clock, RandomFollowsTheMinimalStandardGenerator) {
  RandSeed() = 1;
  EXPECT_EQ(Random(), 16807);
  EXPECT_EQ(Random(), 15089);
  EXPECT_EQ(Random(), -21287);
  RandSeed() = 1;
  for (int i = 0; i < 10000; ++i) {
    const SInt16 r = Random();
    ASSERT_NE(r, -32768);
  }
  EXPECT_EQ(RandSeed(), 1043618065);  // the generator's published check value
}

TEST(Clock, RandomRecoversFromADegenerateSeed) {
  for (SInt32 seed : {0, 0x7FFFFFFF}) {
    RandSeed() = seed;
    Random();
    EXPECT_EQ(RandSeed(), 16807) << seed;
  }
  RandSeed() = -5;  // taken as the unsigned 32-bit value
  Random();
  EXPECT_GT(RandSeed(), 0);
}

TEST(Clock, AFixedCalendarClockStandsUntilGivenBack) {
  const SInt64 fixed = 3880388936;  // 2026-12-17 21:48:56
  SetDateTimeOverride(&fixed);
  EXPECT_EQ(GetDateTime64(), fixed);
  UInt32 classic = 0;
  GetDateTime(&classic);
  EXPECT_EQ(classic, UInt32(fixed));
  SetDateTimeOverride(nullptr);
  EXPECT_NE(GetDateTime64(), fixed);
}

}  // namespace
