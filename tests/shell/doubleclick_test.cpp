// The double-click test: the box around the new point and the double-click time.
#include "shell/doubleclick.h"

#include <gtest/gtest.h>

#include "platform/gui/events.h"
#include "shell/globals.h"

namespace {

TEST(DoubleClick, PreviousPointWithinTwoAboveOrLeftAndInTime) {
  struct {
    const char* name;
    Point second;  // v, h; the first click is at (100, 100)
    UInt32 later;
    SInt16 twice;
  } const cases[] = {
      {"same point", {100, 100}, 1, 1},
      {"2 right and below", {102, 102}, 1, 1},
      {"2 left", {100, 98}, 1, 0},
      {"2 above", {98, 100}, 1, 0},
      {"3 right", {100, 103}, 1, 0},
      {"too late", {100, 100}, GetDblTime() + 1, 0},
      {"at the limit", {100, 100}, GetDblTime(), 1},
  };
  for (const auto& c : cases) {
    dclick(Point{-500, -500}, 1000);  // forget the pair before
    dclick(Point{100, 100}, 5000);
    EXPECT_EQ(dclick(c.second, 5000 + c.later), c.twice) << c.name;
    EXPECT_EQ(mainglobals.lastclickdouble, c.twice) << c.name;
    EXPECT_EQ(mainglobals.lastclicktime, 5000 + c.later) << c.name;
  }
}

}  // namespace
