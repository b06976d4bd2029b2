// The update lock and the rectangle and point helpers beside it.
#include "render/screenlock.h"

#include <gtest/gtest.h>

#include "platform/gui/draw/gworld.h"
#include "shell/globals.h"
#include "tests/support/guiapplication.h"

namespace {

// lockscreen returns the new depth, and unlockscreen tells whether the screen is now unlocked:
// from 2 to 1 is false, from 1 to 0 true. A further unlock stays at 0 and is true again. The
// globals are cleared first so that the depth starts at 0.
TEST(ScreenLock, NestsAndIgnoresAnUnmatchedUnlock) {
  mainglobals = globalrecord{};
  EXPECT_EQ(lockscreen(), 1);
  EXPECT_EQ(lockscreen(), 2);
  EXPECT_FALSE(unlockscreen());
  EXPECT_TRUE(unlockscreen());
  EXPECT_TRUE(unlockscreen());
  EXPECT_EQ(mainglobals.lockdepth, 0);
}

TEST(ScreenLock, RectangleTests) {
  const Rect r{10, 10, 20, 20};
  EXPECT_EQ(rectinrect(&r, &r), 0);  // the bottom-right corner lies on excluded edges
  const Rect inner{10, 10, 19, 19};
  EXPECT_EQ(rectinrect(&inner, &r), 1);
  struct Case {
    Rect r;
    SInt16 bogus;
  };
  // Equal edges are allowed: only a left beyond the right or a top beyond the bottom makes a
  // rectangle bogus.
  for (const Case& c : {Case{{0, 5, 10, 5}, 0}, Case{{0, 6, 10, 5}, 1}, Case{{11, 0, 10, 5}, 1}, Case{{0, 0, 0, 0}, 0}})
    EXPECT_EQ(BogusRect(&c.r), c.bogus) << c.r.left << "," << c.r.top;
  Point flipped;
  const Rect tall{0, 0, 100, 40};
  // The vertical is mirrored in the rectangle, 100 - 10 = 90, and the horizontal is kept.
  InvertQDPoint(&flipped, Point{10, 5}, &tall);
  EXPECT_EQ(flipped.v, 90);
  EXPECT_EQ(flipped.h, 5);
}

TEST(ScreenLock, PenVisibilityGoesToTheLevel) {
  EnsureGuiApplication();
  GrafPtr saved;
  GetPort(&saved);
  GWorldPtr world = nullptr;
  const Rect r{0, 0, 4, 4};
  ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
  SetPort(world);
  SetPortPenVisibility(world, -3);
  EXPECT_EQ(world->pnVis, -3);
  SetPortPenVisibility(world, 0);
  EXPECT_EQ(world->pnVis, 0);
  // The earlier port is made current again before the world is disposed, so the current port is
  // not left pointing at it.
  SetPort(saved);
  DisposeGWorld(world);
}

}  // namespace
