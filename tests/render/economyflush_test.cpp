// The economy flush of card windows: at once with the mouse down, else at most once per 1/30
// second with the rest left to the deferred flush.
#include "render/economyflush.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "platform/core/pollattention.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "tests/platformgui/windowsupport.h"

namespace {

constexpr Rect kPatch{5, 5, 15, 15};

class Flushing : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    mainglobals = globalrecord{};
    SetWindowKind(window, 100);
    port = GetWindowPort(window);
    EconomyFlush(port, nullptr);
    DrainEvents();
  }
  void paint() { PaintPortRect(window, kPatch, RGBColor{0xFFFF, 0, 0}); }

  TestWindow window{Rect{50, 50, 150, 250}};
  CGrafPtr port = nullptr;
};

TEST_F(Flushing, AFlushSoonAfterTheLastIsPutOffToTheDeferredFlush) {
  paint();
  EconomyFlush(port, nullptr);
  EXPECT_FALSE(QDIsPortBufferDirty(port));
  EXPECT_EQ(PixelAt(window.grabbed(), 10, 10), 0xFF0000u);
  PaintPortRect(window, kPatch, RGBColor{0, 0, 0xFFFF});
  EconomyFlush(port, nullptr);  // well within 1/30 second
  EXPECT_TRUE(QDIsPortBufferDirty(port));
  EXPECT_EQ(mainglobals.flushpending, 1);
  flushcardwindows();
  EXPECT_FALSE(QDIsPortBufferDirty(port));
  EXPECT_EQ(mainglobals.flushpending, 0);
  EXPECT_EQ(PixelAt(window.grabbed(), 10, 10), 0x0000FFu);
}

// The runner reads the deferred flush's flag only while the poll attention word is up: both ways
// of putting a flush off raise it.
TEST_F(Flushing, PuttingAFlushOffRaisesThePollAttention) {
  paint();
  EconomyFlush(port, nullptr);
  PaintPortRect(window, kPatch, RGBColor{0, 0, 0xFFFF});
  lowerpollattention();
  EconomyFlush(port, nullptr);  // well within 1/30 second
  ASSERT_EQ(mainglobals.flushpending, 1);
  EXPECT_TRUE(pollattention());
  flushcardwindows();
  RgnHandle patch = NewRgn();
  RectRgn(patch, &kPatch);
  lowerpollattention();
  EconomyFlush(port, patch);  // a clean port
  ASSERT_EQ(mainglobals.flushpending, 1);
  EXPECT_TRUE(pollattention());
  DisposeRgn(patch);
  flushcardwindows();
}

TEST_F(Flushing, WithTheMouseDownEveryFlushGoesThrough) {
  QTest::mousePress(window.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  EventRecord down;
  ASSERT_TRUE(GetNextEvent(mDownMask, &down));  // the press being tracked
  for (int i = 0; i < 2; ++i) {
    paint();
    EconomyFlush(port, nullptr);
    EXPECT_FALSE(QDIsPortBufferDirty(port)) << i;
  }
  EXPECT_EQ(mainglobals.flushpending, 0);
  QTest::mouseRelease(window.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  DrainEvents();
}

TEST_F(Flushing, ACleanPortTakesTheRegionIntoItsDirtyRegion) {
  ASSERT_FALSE(QDIsPortBufferDirty(port));
  EconomyFlush(port, nullptr);
  EXPECT_EQ(mainglobals.flushpending, 0);
  RgnHandle patch = NewRgn();
  RectRgn(patch, &kPatch);
  EconomyFlush(port, patch);
  EXPECT_EQ(mainglobals.flushpending, 1);
  RgnHandle dirty = NewRgn();
  QDGetDirtyRegion(port, dirty);
  EXPECT_TRUE(EqualRgn(dirty, patch));
  DisposeRgn(dirty);
  DisposeRgn(patch);
}

TEST_F(Flushing, OnlyVisibleCardWindowsFlush) {
  for (const bool hidden : {false, true}) {
    SetWindowKind(window, SInt16(hidden ? 100 : 2));
    if (hidden) HideWindow(window);
    paint();
    EconomyFlush(port, nullptr);
    EXPECT_TRUE(QDIsPortBufferDirty(port)) << hidden;
    EXPECT_EQ(mainglobals.flushpending, 0) << hidden;
  }
}

}  // namespace
