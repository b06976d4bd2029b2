// The redraw entry points over a real card window: what drawedit paints and where, the locks and
// the current window copy it leaves behind, and the windows it reaches.
#include "render/redraw.h"

#include <gtest/gtest.h>

#include "pipelinedoubles.h"
#include "pipelinefixture.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "media/movieroutes.h"
#include "render/redrawhookinstall.h"
#include "render/redrawroutes.h"
#include "render/windowfurniture.h"
#include "shell/globals.h"
#include "store/objread.h"

namespace {

// Exercises the redraw entry points on real windows and checks the outcome as pixels, as recorded
// call lines or as the state left in mainglobals. Most tests first flood the window with a colour
// the redraw never produces, so a pixel still holding it was not touched. SetUp clears the globals
// and the recorder before a test builds its CardWindow, which then puts itself into the window
// list and the current copy; the reverse order would wipe that copy.
constexpr UInt32 kMargin = 0xA0A0A0, kBlack = 0x000000, kPainted = 0x123456;
// The 16-bit channels repeat each byte, so reading back at 8 bits gives exactly kPainted: 0x1212
// becomes 0x12.
constexpr RGBColor kPaint{0x1212, 0x3434, 0x5656};

class Redraw : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    mainglobals = globalrecord{};
    // Zero is a valid index, so the cleared globals would name a first item; -1 stands for none.
    mainglobals.openfield = mainglobals.paintindex = mainglobals.selectedgraphic = mainglobals.drawspotindex = -1;
    mainglobals.colourdrawing = 1;
    mainglobals.scrollbarwidth = 15;
    resetpipelinedoubles();
  }
};

TEST_F(Redraw, ACardSmallerThanTheWindowShowsGrayStripsWithBlackEdges) {
  CardWindow w(300, 200, 200, 100);
  w.paint(kPaint);
  drawedit(&w.entry, nullptr);
  // The card covers h 0 to 199 and v 0 to 99. This point lies to its right and the next one below
  // it, while column 200 and row 100 are the first ones outside, where the edges run.
  EXPECT_EQ(w.pixel(250, 50), kMargin);
  EXPECT_EQ(w.pixel(100, 150), kMargin);
  EXPECT_EQ(w.pixel(200, 50), kBlack);
  EXPECT_EQ(w.pixel(200, 100), kBlack);
  EXPECT_EQ(w.pixel(100, 50), 0xECECECu);  // brush 5 of a standard window
}

TEST_F(Redraw, APartialRedrawStaysWithinItsAreaOutsetByThree) {
  CardWindow w(300, 200, 300, 200);
  // The black graphic fills the whole window, so only the clipping can keep paint outside the
  // area.
  w.setspots(false, {rectgraphic(Rect{0, 0, 200, 300}, true, false)});
  w.paint(kPaint);
  const Rect area{10, 10, 20, 20};
  drawedit(&w.entry, &area);
  for (int v = 0; v < 200; ++v)
    for (int h = 0; h < 300; ++h) {
      // 10 to 20 outset by three is 7 to 23, with the far edge excluded as in any Rect.
      const bool inside = h >= 7 && h < 23 && v >= 7 && v < 23;
      // Comparing two truths checks both directions at once: inside, each pixel must have changed,
      // and outside, each must have kept the paint.
      EXPECT_EQ(w.pixel(h, v) == kPainted, !inside) << h << "," << v;
    }
  EXPECT_EQ(mainglobals.lockdepth, 0);
}

TEST_F(Redraw, EveryPathPutsTheCurrentWindowCopyBack) {
  CardWindow w(100, 100, 100, 100);
  // Its window is null and its tool differs from the fixture's, so a copy of w.entry left behind
  // would show in either field.
  wind other{};
  other.tool = 604;
  mainglobals.current = other;
  drawedit(&w.entry, nullptr);
  EXPECT_EQ(mainglobals.current.tool, 604);
  EXPECT_EQ(mainglobals.current.window, nullptr);
  drawframe(w.window.ref());
  EXPECT_EQ(mainglobals.current.tool, 604);
}

TEST_F(Redraw, AWindowNotInTheListIsNotDrawn) {
  CardWindow w(100, 100, 100, 100);
  TestWindow stranger(Rect{300, 300, 400, 400});
  // A full copy of a listed entry with only the window exchanged, so nothing but the missing list
  // membership can stop the draw.
  wind entry = w.entry;
  entry.window = stranger.ref();
  drawedit(&entry, nullptr);
  drawedit(nullptr, nullptr);
  EXPECT_TRUE(pipeline.calls.empty());
}

TEST_F(Redraw, AScriptLockedWindowDrawsNothingAndReleasesTheLock) {
  // The card is smaller than the window so that 75,75 lies in the margin, which an unlocked redraw
  // would paint gray.
  CardWindow w(100, 100, 50, 50);
  w.paint(kPaint);
  // The hidden pen is what drawedit takes for the lock here. ShowPen has to balance it, since the
  // pen level is counted.
  HidePen();
  drawedit(&w.entry, nullptr);
  ShowPen();
  EXPECT_EQ(w.pixel(75, 75), kPainted);
  EXPECT_EQ(mainglobals.lockdepth, 0);
  EXPECT_TRUE(callsnamed("SquashControls").empty());
}

TEST_F(Redraw, ControlsAreHiddenForTheDrawAndTheSelectionHandlesDrawn) {
  CardWindow w(100, 100, 100, 100);
  drawedit(&w.entry, nullptr);
  // Comparing the whole list also proves that nothing else was recorded: both spot lists are
  // empty, so no renderer runs.
  EXPECT_EQ(pipeline.calls, (std::vector<std::string>{"SquashControls", "drawact", "drawact", "UnsquashDefaults 0"}));
}

TEST_F(Redraw, DrawReadOfAnObjectRedrawsItsRectangleAndOfAnythingElseTheInterior) {
  CardWindow w(300, 200, 300, 200);
  w.setspots(true, {rectgraphic(Rect{50, 50, 60, 60}, true, false)});
  objread descriptor{};
  descriptor.location = w.entry;
  descriptor.kind = refspot;
  descriptor.spotlist = w.entry.cardspots;
  descriptor.spotindex = 0;
  w.paint(kPaint);
  drawread(&descriptor);
  EXPECT_EQ(w.pixel(55, 55), kBlack);
  // Lies well outside the object's 50 to 60 rectangle, so it keeps the paint until the card redraw
  // below covers the interior.
  EXPECT_EQ(w.pixel(100, 100), kPainted);
  descriptor.kind = refcard;
  drawread(&descriptor);
  EXPECT_EQ(w.pixel(100, 100), 0xECECECu);
}

TEST_F(Redraw, DrawEditAllReachesEveryWindow) {
  // Both windows are in the list together, while the current copy is that of b, built last.
  CardWindow a(60, 60, 60, 60), b(60, 60, 60, 60);
  a.paint(kPaint);
  b.paint(kPaint);
  draweditall();
  EXPECT_NE(a.pixel(30, 30), kPainted);
  EXPECT_NE(b.pixel(30, 30), kPainted);
}

TEST_F(Redraw, ImageEditHandsOutTheOffscreenWorldAndADrawnRegionThatOutlivesTheCall) {
  CardWindow w(100, 80, 100, 80);
  GWorldPtr world = nullptr;
  RgnHandle drawn = nullptr;
  EXPECT_EQ(imagedit(&world, &drawn), 0);
  ASSERT_NE(drawn, nullptr);
  Rect box;
  GetRegionBounds(drawn, &box);
  // Rect order is top, left, bottom, right, so a window 100 wide and 80 high gives 0, 0, 80, 100.
  const Rect whole{0, 0, 80, 100};
  EXPECT_TRUE(EqualRect(&box, &whole));
  EXPECT_NE(world, nullptr);
  // The region passes to the caller, which has to free it; the world is still the shared one and
  // is left alone.
  DisposeRgn(drawn);
}

TEST_F(Redraw, TheQuickResizeRedrawRunsTheResizeStepAndNeitherLocksNorFlushes) {
  CardWindow w(100, 100, 100, 100);
  w.paint(kPaint);
  minidrawedit(&w.entry, nullptr);
  EXPECT_EQ(callsnamed("runmain"), (std::vector<std::string>{"runmain 2 1"}));
  EXPECT_NE(w.pixel(50, 50), kPainted);
  EXPECT_EQ(mainglobals.lockdepth, 0);
}

TEST_F(Redraw, MoviesAreRedrawnOnlyWhileSomeAreOpen) {
  CardWindow w(100, 80, 100, 80);
  // Static, so that the lambda can reach it without a capture; it is cleared because it would
  // survive a repeated run of the test.
  static std::vector<Rect> clips;
  clips.clear();
  moviehooks.drawcontrollers = [](WindowRef, RgnHandle interior) {
    Rect box;
    GetRegionBounds(interior, &box);
    clips.push_back(box);
  };
  // With moviecount still 0 this call must not reach the hook. Only the second one may, which is
  // why one clip is expected.
  drawmovies(w.window.ref());
  mainglobals.moviecount = 1;
  drawmovies(w.window.ref());
  // Removed before the assertion, which would leave the test at once on failure and keep the hook
  // installed.
  moviehooks.drawcontrollers = nullptr;
  ASSERT_EQ(clips.size(), 1u);
  const Rect interior{0, 0, 80, 100};
  EXPECT_TRUE(EqualRect(&clips[0], &interior));
}

TEST_F(Redraw, StartUpGivesTheGlobalPropertiesThePipeline) {
  installredrawhooks();
  EXPECT_EQ(redrawhooks.draweditall, &draweditall);
  EXPECT_EQ(redrawhooks.setcontrolidleall, &setcontrolidleall);
  ASSERT_NE(redrawhooks.drawcurrent, nullptr);
  ASSERT_NE(redrawhooks.ChangeOffScreenDepth, nullptr);
  EXPECT_FALSE(redrawhooks.ChangeOffScreenDepth(24));
  // The routes are global and SetUp does not reset them, so later tests would otherwise run with
  // the pipeline installed.
  redrawhooks = redrawroutes{};
}

}  // namespace
