// Keeping a dragged object's rectangle inside the bound of grab ... within.
#include <gtest/gtest.h>

#include "commands/grab.h"

namespace {

// Rectangles in the order scripts write them: left, top, right, bottom.
struct ltrb {
  SInt16 left, top, right, bottom;
};
// Rect holds top before left and bottom before right, so both conversions reorder the fields.
Rect rectof(ltrb r) { return Rect{r.top, r.left, r.bottom, r.right}; }
ltrb ltrbof(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
bool operator==(ltrb a, ltrb b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// In the first case the object is 40 by 20 and the bound 10 by 10: the differences 30 and 10 are
// halved, giving left -15 and top -5, and right and bottom follow from the object's size. In the
// last case the width differs by 5, so left is -2.5 rounded down to -3 and right is -3 + 15 = 12;
// the height of 100 already suffices and stays.
TEST(ClampRect, WidensTheBoundAroundItsCentreAndMovesTheObjectIn) {
  const struct {
    const char* what;
    ltrb bound, object, widened, placed;
  } cases[] = {
      {"a small bound grows to the object's size", {0, 0, 10, 10}, {100, 100, 140, 120}, {-15, -5, 25, 15},
       {-15, -5, 25, 15}},
      {"an object inside stays", {0, 0, 200, 200}, {50, 60, 90, 80}, {0, 0, 200, 200}, {50, 60, 90, 80}},
      {"left and top move right and down", {0, 0, 200, 200}, {-30, -10, 10, 10}, {0, 0, 200, 200}, {0, 0, 40, 20}},
      {"right and bottom move left and up", {0, 0, 200, 200}, {190, 195, 230, 215}, {0, 0, 200, 200},
       {160, 180, 200, 200}},
      {"an odd difference shifts the left edge by half, rounded down", {0, 0, 10, 100}, {0, 0, 15, 10},
       {-3, 0, 12, 100}, {-3, 0, 12, 10}},
  };
  for (const auto& c : cases) {
    Rect bound = rectof(c.bound), object = rectof(c.object);
    clampRect(&bound, &object);
    EXPECT_TRUE(ltrbof(bound) == c.widened) << c.what;
    EXPECT_TRUE(ltrbof(object) == c.placed) << c.what;
  }
}

}  // namespace
