// The card window's interior, clipping up and down, the scroll bars' ranges and arrow scrolling.
#include "render/cardgeometry.h"

#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "redrawdoubles.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"

namespace {

// Measures a 400 by 300 test window through the mainglobals record that the geometry routines
// read. The fixture fills that record with a window, a background and two scroll bars. The bars
// begin with an empty range, so lowfixbar has to run before a scroll value can take effect.
// Drawing goes to doubles that record the areas asked for, and the tests compare these with the
// strip a scroll uncovers.
bool same(const Rect& a, const Rect& b) { return EqualRect(&a, &b); }

// Copies the record into a new block of exactly its size. The caller owns the handle; here
// TearDown disposes of it.
template <typename Record>
Handle recordhandle(const Record& r) {
  Handle h = NewHandleClear(Size(sizeof(Record)));
  *reinterpret_cast<Record*>(*h) = r;
  return h;
}

// A 400 by 300 card window of a style, showing a card of the size given, with both scroll bars.
class CardGeometry : public ::testing::Test {
 protected:
  void make(SInt16 style, SInt16 cardwidth, SInt16 cardheight) {
    EnsureWindowApplication();
    // Wipes all globals, including the handles of an earlier make, so TearDown must come between
    // two calls in one test.
    mainglobals = globalrecord{};
    mainglobals.scrollbarwidth = 15;
    mainglobals.cardscrollstep = 20;
    redraws = redrawcalls{};
    const Rect offscreenbounds{0, 0, 768, 1024};
    SetOffScreenBounds(&offscreenbounds);
    windowobject w{};
    w.style = style;
    back b{};
    b.cardheight = cardheight;
    b.cardwidth = cardwidth;
    wind& entry = mainglobals.current;
    entry.windowrecord = recordhandle(w);
    entry.backrecord = recordhandle(b);
    entry.window = window.ref();
    const Rect none{0, 0, 15, 15};
    ControlRef h = nullptr, v = nullptr;
    CreateScrollBarControl(window, &none, 0, 0, 0, 0, false, nullptr, &h);
    CreateScrollBarControl(window, &none, 0, 0, 0, 0, false, nullptr, &v);
    entry.hscroll = h;
    entry.vscroll = v;
    SetPort(GetWindowPort(window));
  }
  void TearDown() override {
    DisposeHandle(mainglobals.current.windowrecord);
    DisposeHandle(mainglobals.current.backrecord);
    // Cleared because TearDown can run twice: once from a test's own loop and again from the
    // framework. The second run must not dispose of the same handles.
    mainglobals.current.windowrecord = mainglobals.current.backrecord = nullptr;
  }
  ControlRef hbar() const { return static_cast<ControlRef>(mainglobals.current.hscroll); }

  TestWindow window{Rect{50, 50, 350, 450}};
};

TEST_F(CardGeometry, OnlyTheScrollingStyleLosesTheBarBand) {
  for (const SInt16 style : {0, 1, 4, 11}) {
    make(style, 400, 300);
    Rect interior;
    getinterior(&interior);
    const bool scrolling = style == windowstylescrolling;
    // The band is the bar width of 15: 300 - 15 = 285 high and 400 - 15 = 385 wide.
    EXPECT_TRUE(same(interior, scrolling ? Rect{0, 0, 285, 385} : Rect{0, 0, 300, 400}))
        << style;
    TearDown();
  }
}

TEST_F(CardGeometry, AnArrowScrollsTheStepAndRedrawsOnlyTheStrip) {
  // The interior is 385 by 285, so this card is 20 too wide and exactly high enough. That gives a
  // horizontal range of 20 and a vertical one of 0.
  make(windowstylescrolling, 405, 285);
  lowrectbar();
  lowfixbar();
  EXPECT_EQ(GetControl32BitMaximum(hbar()), 20);
  EXPECT_EQ(GetControl32BitMaximum(static_cast<ControlRef>(mainglobals.current.vscroll)), 0);
  EXPECT_EQ(GetControlViewSize(hbar()), 386);
  Rect bar;
  GetControlBounds(hbar(), &bar);
  EXPECT_TRUE(same(bar, Rect{285, -1, 301, 386}));
  EXPECT_EQ(mainglobals.clippedup, 1);

  clipdown();
  EXPECT_EQ(mainglobals.clippedup, 0);
  // Part 21 is the forward arrow and part 20 the backward one. A step of 20 brings card columns
  // 385 to 405 into view, and just that strip is redrawn.
  PeditRTscrollcard(hbar(), 21);
  EXPECT_EQ(GetControl32BitValue(hbar()), 20);
  ASSERT_EQ(redraws.drawcases.size(), 1u);
  EXPECT_TRUE(same(redraws.drawcases[0], Rect{0, 385, 285, 405}));
  EXPECT_EQ(redraws.movies, 1);
  PeditRTscrollcard(hbar(), 21);  // at the end of the range
  EXPECT_EQ(GetControl32BitValue(hbar()), 20);
  // No movement, so no second redraw.
  EXPECT_EQ(redraws.drawcases.size(), 1u);

  // Back by a larger step than is left: only what is left.
  mainglobals.cardscrollstep = 50;
  // 50 is asked for but only 20 is left, so the value stops at 0 and the strip is columns 0 to 20.
  PeditRTscrollcard(hbar(), 20);
  EXPECT_EQ(GetControl32BitValue(hbar()), 0);
  ASSERT_EQ(redraws.drawcases.size(), 2u);
  EXPECT_TRUE(same(redraws.drawcases[1], Rect{0, 0, 285, 20}));
}

TEST_F(CardGeometry, ClippingUpFollowsTheScrollValues) {
  make(windowstylescrolling, 600, 500);
  lowfixbar();
  // A control holds its value within its range, so 30 stays only because lowfixbar has first set
  // the range for this larger card.
  SetControl32BitValue(hbar(), 30);
  clipup();
  Rect portrect;
  GetPortBounds(CurrentPort(), &portrect);
  EXPECT_EQ(portrect.left, 30);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  Rect box;
  GetRegionBounds(clip, &box);
  // The clip is the interior moved along with the scroll: from 30 to 30 + 385 = 415 across, with
  // the height unchanged.
  EXPECT_TRUE(same(box, Rect{0, 30, 285, 415}));
  // Clipping down takes the port's origin back to 0, whatever the bar's value.
  clipdown();
  GetPortBounds(CurrentPort(), &portrect);
  EXPECT_EQ(portrect.left, 0);
  DisposeRgn(clip);
}

}  // namespace
