// The long date-time's calendar: known instants both ways, carries, and round trips.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/calendar.h"

namespace {

std::tuple<SInt64, SInt64, SInt64, SInt64, SInt64, SInt64, SInt64> fields(const LongDateRec& d) {
  return {d.year, d.month, d.day, d.hour, d.minute, d.second, d.dayOfWeek};
}

TEST(Calendar, KnownInstantsReadBothWays) {
  struct instant {
    SInt64 seconds;
    LongDateRec date;
  };
  const instant cases[] = {
      {0, {1904, 1, 1, 0, 0, 0, 6}},
      {-1, {1903, 12, 31, 23, 59, 59, 5}},
      {3880310400, {2026, 12, 17, 0, 0, 0, 5}},
      {3880388936, {2026, 12, 17, 21, 48, 56, 5}},
      {4294967296, {2040, 2, 6, 6, 28, 16, 2}},
      {4323456000, {2041, 1, 1, 0, 0, 0, 3}},
      {3029529600, {2000, 1, 1, 0, 0, 0, 7}},
      {3034627200, {2000, 2, 29, 0, 0, 0, 3}},
      {-2398291200, {1828, 1, 1, 0, 0, 0, 3}},
  };
  for (const instant& c : cases) {
    EXPECT_EQ(fields(LongSecondsToDate(c.seconds)), fields(c.date)) << c.seconds;
    EXPECT_EQ(LongDateToSeconds(c.date), c.seconds) << c.seconds;
  }
}

TEST(Calendar, FieldsBeyondTheirRangesCarry) {
  EXPECT_EQ(fields(LongSecondsToDate(LongDateToSeconds({2026, 13, 1, 0, 0, 0, 1}))),
            fields({2027, 1, 1, 0, 0, 0, 6}));
  EXPECT_EQ(LongDateToSeconds({2026, 2, 29, 0, 0, 0, 1}), LongDateToSeconds({2026, 3, 1, 0, 0, 0, 1}));
  EXPECT_EQ(LongDateToSeconds({2026, 1, 1, 0, -1, 0, 1}), LongDateToSeconds({2025, 12, 31, 23, 59, 0, 1}));
  EXPECT_EQ(LongDateToSeconds({2026, 0, 1, 25, 0, 0, 1}), LongDateToSeconds({2025, 12, 2, 1, 0, 0, 1}));
}

TEST(Calendar, EverySecondCountRoundTrips) {
  for (SInt64 seconds = -400LL * 366 * 86400; seconds < 400LL * 366 * 86400; seconds += 86400 * 7 + 3607) {
    ASSERT_EQ(LongDateToSeconds(LongSecondsToDate(seconds)), seconds);
  }
}

TEST(Calendar, MonthLengths) {
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2026, 4), 30);
  EXPECT_EQ(DaysInMonth(2026, 12), 31);
}

}  // namespace
