// The shared offscreen world and temporary buffers: depths, the lock count, resizing, re-creation
// and copies to the current port.
#include "render/offscreen.h"

#include <gtest/gtest.h>

#include "platform/gui/draw/drawprocs.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/screens.h"
#include "redrawdoubles.h"
#include "render/offscreendepth.h"
#include "render/tempbuffer.h"
#include "shell/globals.h"
#include "tests/platformgui/drawsupport.h"
#include "tests/support/guiapplication.h"

namespace {

// Rect lists top, left, bottom, right, so this is 80 pixels wide and 60 high.
constexpr Rect kBounds{0, 0, 60, 80};

// The world is shared by the whole process, so each test sets the bounds anew and disposes of the
// world afterwards. The bounds come first because CreateOffScreen takes only a depth, and
// disposing empties them.
class OffScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    mainglobals = globalrecord{};
    SetOffScreenBounds(&kBounds);
  }
  void TearDown() override { DisposeOffScreen(); }
};

// A request for depth 24 is answered in three ways: creating the world falls back to 8, changing
// its depth is refused and leaves the world as it was, and a temporary buffer falls back to 1.
TEST_F(OffScreen, DepthsOutsideTheFourFallBackPerCaller) {
  ASSERT_TRUE(CreateOffScreen(24));
  EXPECT_EQ(GetOffScreenDepth(), 8);
  EXPECT_EQ(GetPixDepth(GetGWorldPixMap(GetOffScreenWorld())), 8);
  EXPECT_EQ(GetRB(), GetPixRowBytes(GetGWorldPixMap(GetOffScreenWorld())));

  const GWorldPtr before = GetOffScreenWorld();
  EXPECT_FALSE(ChangeOffScreenDepth(24));
  EXPECT_EQ(GetOffScreenWorld(), before);
  EXPECT_EQ(GetOffScreenDepth(), 8);
  EXPECT_TRUE(ChangeOffScreenDepth(16));
  EXPECT_EQ(GetOffScreenDepth(), 16);
  EXPECT_EQ(GetPixDepth(GetGWorldPixMap(GetOffScreenWorld())), 16);

  TempBuffer buffer{};
  const Rect r{10, 20, 30, 60};
  ASSERT_TRUE(CreateTempBuffer(24, &r, &buffer));
  EXPECT_EQ(buffer.depth, 1);
  EXPECT_TRUE(EqualRect(&buffer.rect, &r));
  EXPECT_EQ(GetPixDepth(buffer.pixMap), 1);
  EXPECT_EQ(buffer.rowBytes, GetPixRowBytes(buffer.pixMap));
  // The buffer is handed over with its pixels already locked, with no separate lock call by the
  // user.
  EXPECT_NE(GetPixelsState(buffer.pixMap) & pixelsLocked, 0u);
  DeleteTempBuffer(&buffer);
  EXPECT_EQ(buffer.world, nullptr);
  DeleteTempBuffer(&buffer);  // twice, and a null buffer: nothing
  DeleteTempBuffer(nullptr);
}

TEST_F(OffScreen, LocksNestAndAnUnmatchedUnlockIsIgnored) {
  ASSERT_TRUE(CreateOffScreen(32));
  EXPECT_TRUE(LockOffScreenGWorld());
  EXPECT_TRUE(LockOffScreenGWorld());
  // The result tells whether the world is still locked, not whether the call worked. After two
  // locks the first unlock leaves one and returns true, the second leaves none and returns false.
  EXPECT_TRUE(UnLockOffScreenGWorld());
  // The pixel addresses are available only while a lock is held, and both read as null once the
  // count reaches zero.
  EXPECT_NE(GetOffScreenBits(), nullptr);
  EXPECT_NE(GetOffScreen_Pointer(), nullptr);
  EXPECT_FALSE(UnLockOffScreenGWorld());
  EXPECT_EQ(GetOffScreenBits(), nullptr);
  EXPECT_EQ(GetOffScreen_Pointer(), nullptr);
  EXPECT_FALSE(UnLockOffScreenGWorld());
  // The extra unlock must not take the count to -1, or the next lock would only bring it back to
  // 0.
  EXPECT_EQ(offscreen().lockCount, 0);
  // The next lock is a real one again.
  EXPECT_TRUE(LockOffScreenGWorld());
  EXPECT_EQ(offscreen().lockCount, 1);
  EXPECT_FALSE(UnLockOffScreenGWorld());
}

TEST_F(OffScreen, WithoutAWorldNothingLocksAndDisposingClearsTheRecord) {
  ASSERT_TRUE(CreateOffScreen(32));
  DisposeOffScreen();
  EXPECT_EQ(GetOffScreenWorld(), nullptr);
  EXPECT_TRUE(EmptyRect(&offscreen().bounds));
  EXPECT_EQ(offscreen().depth, 0);
  EXPECT_FALSE(LockOffScreenGWorld());
  // A lock that fails is not counted, so it needs no matching unlock.
  EXPECT_EQ(offscreen().lockCount, 0);
  const Rect r{0, 0, 4, 4};
  EXPECT_FALSE(OffToOnScreen(&r, &r, srcCopy, nullptr));
}

TEST_F(OffScreen, ALockedWorldRefusesToResize) {
  ASSERT_TRUE(CreateOffScreen(32));
  const Rect larger{0, 0, 100, 120};
  ASSERT_TRUE(LockOffScreenGWorld());
  // Here true means that the resize was refused and false, further down, that it was done: the
  // opposite sense to CreateOffScreen.
  EXPECT_TRUE(SetOffScreenSize(&larger));
  Rect bounds;
  GetOffScreenBounds(&bounds);
  EXPECT_TRUE(EqualRect(&bounds, &kBounds));
  EXPECT_FALSE(UnLockOffScreenGWorld());
  EXPECT_FALSE(SetOffScreenSize(&larger));
  GetOffScreenBounds(&bounds);
  EXPECT_TRUE(EqualRect(&bounds, &larger));
  // The recorded bounds and the world's own port rectangle are checked separately, since both have
  // to follow the new size.
  Rect portrect;
  GetPortBounds(GetOffScreenWorld(), &portrect);
  EXPECT_TRUE(EqualRect(&portrect, &larger));
}

TEST_F(OffScreen, CopiesToTheCurrentPortWhateverItsColours) {
  ASSERT_TRUE(CreateOffScreen(32));
  // Makes the offscreen world the current port, so the red square is painted there.
  SetGWorld(GetOffScreenWorld(), nullptr);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  const Rect spot{5, 5, 10, 10};
  PaintRect(&spot);

  TestWorld target(32, 80, 60);
  const RGBColor blue{0, 0, 0xFFFF};
  // CopyBits tints what it copies with the port's foreground and background colours. A blue
  // foreground would spoil the red unless the copy sets it aside.
  RGBForeColor(&blue);
  const Rect to{20, 30, 25, 35};
  EXPECT_TRUE(OffToOnScreen(&spot, &to, srcCopy, nullptr));
  // The copy's own lock has been released again.
  EXPECT_EQ(offscreen().lockCount, 0);
  // The target square spans 30 to 35 across and 20 to 25 down, so (32, 22) lies inside and (29,
  // 22) just left of it. The mask drops the unused top byte of a 32 bit pixel.
  EXPECT_EQ(target.pixel(32, 22) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(target.pixel(29, 22) & 0xFFFFFF, 0xFFFFFFu);
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_EQ(fore.blue, 0xFFFF);  // the port's colours are put back
}

}  // namespace

namespace {

TEST_F(OffScreen, FollowsTheScreenDepthFromTheSecondIdlePassOn) {
  ASSERT_TRUE(CreateOffScreen(32));
  mainglobals.windcount = 1;
  mainglobals.maindepth = 32;
  redraws = redrawcalls{};
  const GDHandle saved = GetGDevice();
  // A device made for the test lets the screen depth be changed at will without touching the real
  // screen's record.
  GDHandle screen = NewGDevice(0, 0);
  SetGDevice(screen);
  resyncoffscreen();  // the first pass only records the depth
  EXPECT_EQ(redraws.drawedits, 0);
  (**(**screen).gdPMap).pixelSize = 16;
  // 16 differs from the recorded depth and can be followed, so the world changes with it,
  // maindepth is updated and one redraw is made.
  resyncoffscreen();
  EXPECT_EQ(GetOffScreenDepth(), 16);
  EXPECT_EQ(mainglobals.maindepth, 16);
  EXPECT_EQ(redraws.drawedits, 1);
  resyncoffscreen();  // unchanged: nothing
  EXPECT_EQ(redraws.drawedits, 1);
  // A depth outside the four keeps the world and only copies its depth.
  const GWorldPtr world = GetOffScreenWorld();
  (**(**screen).gdPMap).pixelSize = 4;
  // Set to a value that is neither the screen's 4 nor the world's 16, so the 16 found afterwards
  // must have been copied from the world. The redraw still takes place.
  mainglobals.maindepth = 8;
  resyncoffscreen();
  EXPECT_EQ(GetOffScreenWorld(), world);
  EXPECT_EQ(mainglobals.maindepth, 16);
  EXPECT_EQ(redraws.drawedits, 2);
  // Back at the depth it started from: followed again, which also leaves the once-per-process
  // record where the first pass put it, for a repeated run of this test.
  (**(**screen).gdPMap).pixelSize = 32;
  resyncoffscreen();
  EXPECT_EQ(GetOffScreenDepth(), 32);
  EXPECT_EQ(redraws.drawedits, 3);
  // The earlier device is made current again before the test's own is disposed of, so the current
  // device never refers to a freed one.
  SetGDevice(saved);
  DisposeGDevice(screen);
}

}  // namespace
