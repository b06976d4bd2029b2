// Drawing and showing the selection, in pixels: strike-through heights, paragraph borders, the
// hilite and its inversion, the caret and its blinking, update and scrolling.
#include "editsupport.h"

#include "platform/core/clock.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/caretstyle.h"
#include "shell/globals.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txarrays.h"
#include "textengine/txdraw.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

namespace {

// Checks what text records leave on the screen by comparing pixel rows, single pixels or whole
// snapshots of a record's world: usually one text drawn two ways, or one state before and after an
// operation. Tests build their own EditRecord, change it through the engine's calls, and run
// TXUpdate where a full drawing is needed. The caret clock reads the shared fakeTicks, which a
// test moves forward by hand; it is not set back between tests, so expectations are relative to
// its current value.
UInt32 fakeTicks = 1000;
UInt32 fakeTickCount() { return fakeTicks; }

class Drawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    _txCaretTicks = fakeTickCount;
    // While a record is tracking, one scroll moves at most this far; the scrolling test relies on
    // the 10.
    mainglobals.fieldscrollstep = 10;
  }
  // Puts the real clock back, since the hook is global and later suites would otherwise see time
  // stand still.
  void TearDown() override { _txCaretTicks = TickCount; }

};

TEST_F(Drawing, StrikeThroughIsOneRowAtEightPointsAndTwoAtTwentyFour) {
  for (auto [size, rows] : {std::pair{8, 1}, std::pair{24, 2}}) {
    EditRecord plain("mmmm", 0, 200, 60), struck("mmmm", 0, 200, 60);
    // Both records take the same size through the same call and differ only in tsMoreFace, so a
    // pixel difference can come only from the strike-through.
    for (EditRecord* rec : {&plain, &struck}) {
      TXStyleAttributes style{};
      style.tsSize = SInt16(size);
      style.tsMoreFace = rec == &struck ? 1 : 0;
      ASSERT_EQ(_TXSetStyleRange(0, 4, kTXCopySize | kTXCopyMoreFace, &style, *rec), noErr);
      ASSERT_EQ(TXCalText(*rec), noErr);
      TXUpdate(nullptr, *rec);
    }
    int differing = 0;
    // Compares strips one pixel high; the number of strips that differ is the thickness of the
    // line.
    for (SInt16 v = 0; v < 60; ++v) {
      const auto pa = plain.world().rows(Rect{v, 0, SInt16(v + 1), 200});
      const auto pb = struck.world().rows(Rect{v, 0, SInt16(v + 1), 200});
      if (pa != pb) ++differing;
    }
    EXPECT_EQ(differing, rows) << size << " points";
  }
}

TEST_F(Drawing, ABorderIsDrawnOnlyUnderAParagraphsFirstLine) {
  CurrentWorld measuring;
  // Wide enough for one word and its space but not for two, so the text wraps into two lines of a
  // single paragraph.
  const SInt32 width = WidthOf("aaa ") + 2;
  EditRecord rec("aaa aaa", 0, SInt16(width), 60);
  ASSERT_EQ(TXCountLines(rec), 2);
  TXRuler ruled{};
  ruled.borderStyle = 1;
  ASSERT_EQ(_TXSetRulerRange(0, 7, kTXRulerBorderStyle, &ruled, rec), noErr);
  ASSERT_EQ(TXCalText(rec), noErr);
  TXUpdate(nullptr, rec);
  // A '.' in the row's picture is an unpainted pixel, so a row without one is painted from edge to
  // edge. Glyphs leave gaps, which keeps text rows from counting; the world's last column is left
  // out.
  auto fullRow = [&](SInt32 v) {
    const auto row = rec.world().rows(Rect{SInt16(v), 0, SInt16(v + 1), SInt16(width - 1)});
    return row[0].find('.') == std::string::npos;
  };
  // Line origins are tops, so the next entry's origin is this line's bottom. The entry after the
  // last line exists too and gives the bottom of the text.
  const SInt32 firstBottom = TXLines(rec)[1].lineOrigin, secondBottom = TXLines(rec)[2].lineOrigin;
  EXPECT_TRUE(fullRow(firstBottom - 1));
  EXPECT_FALSE(fullRow(secondBottom - 1));
  // Counting over the whole height also rules out a border thicker than one row or drawn somewhere
  // else.
  int fullRows = 0;
  for (SInt32 v = 0; v < 60; ++v) fullRows += fullRow(v);
  EXPECT_EQ(fullRows, 1);
}

TEST_F(Drawing, AHiliteOverThreeLinesIsThreeRectanglesAndInvertsBack) {
  CurrentWorld measuring;
  // Each "abcd " fills a line, so the lines start at 0, 5 and 10, and the range 2 to 12 begins
  // inside the first and ends inside the third.
  const SInt32 width = WidthOf("abcd ") + 1;
  EditRecord rec("abcd abcd abcd", 0, SInt16(width), 60);
  ASSERT_EQ(TXCountLines(rec), 3);
  // The second line's origin is the height of the first; the rectangles below take all three lines
  // to be equally high.
  const SInt32 h = TXLines(rec)[1].lineOrigin;
  RgnHandle hilite = TXGetHiliteRgn(2, 12, rec);
  ASSERT_NE(hilite, nullptr);
  LongPoint a{}, b{};
  TXGetPoint(2, 1, &a, nullptr, rec);
  TXGetPoint(12, 1, &b, nullptr, rec);
  RgnHandle expected = NewRgn(), piece = NewRgn();
  // The first line is covered from the start point to the right edge, the second across the full
  // width, and the third from the left edge to the end point.
  SetRectRgn(expected, SInt16(a.h), 0, SInt16(width), SInt16(h));
  SetRectRgn(piece, 0, SInt16(h), SInt16(width), SInt16(2 * h));
  UnionRgn(expected, piece, expected);
  SetRectRgn(piece, 0, SInt16(2 * h), SInt16(b.h), SInt16(3 * h));
  UnionRgn(expected, piece, expected);
  EXPECT_TRUE(EqualRgn(hilite, expected));
  DisposeRgn(hilite);
  DisposeRgn(expected);
  DisposeRgn(piece);

  TXActivate(rec);
  TXUpdate(nullptr, rec);
  // Taken after activation and a full drawing, so that only the two hilite calls can change the
  // pixels compared with it.
  const std::vector<UInt8> before = rec.world().snapshot();
  _TXHiliteRange(2, 12, rec);
  EXPECT_NE(rec.world().snapshot(), before);
  _TXHiliteRange(2, 12, rec);
  EXPECT_EQ(rec.world().snapshot(), before);
}

// TXIdle reports through sleep how long the caller may wait. With nothing to blink, because the
// record is inactive or the selection is not empty, that is 0x7FFFFFFF.
TEST_F(Drawing, CaretsBlinkOnTheirTimeAndOnlyForAnEmptySelection) {
  EditRecord rec("abc");
  UInt32 sleep = 0;
  TXIdle(&sleep, rec);
  EXPECT_EQ(sleep, 0x7FFFFFFFu);  // inactive
  TXActivate(rec);
  TXSetSelection(1, 2, rec);
  TXIdle(&sleep, rec);
  EXPECT_EQ(sleep, 0x7FFFFFFFu);
  // An empty selection shows the caret at once and starts its time from the current tick.
  TXSetSelection(3, 3, rec);
  EXPECT_TRUE((*TXHandle(rec))->flags & flagCaretVisible);
  EXPECT_EQ((*TXHandle(rec))->caretTime, fakeTicks);
  // Ten ticks into the interval nothing toggles, and the remainder of the caret time is reported.
  fakeTicks += 10;
  TXIdle(&sleep, rec);
  EXPECT_EQ(sleep, GetCaretTime() - 10);
  EXPECT_TRUE((*TXHandle(rec))->flags & flagCaretVisible);
  // Now the caret time plus 10 has passed since the caret was shown, so it is toggled off and a
  // full interval starts again.
  fakeTicks += GetCaretTime();
  TXIdle(&sleep, rec);
  EXPECT_EQ(sleep, GetCaretTime());
  EXPECT_FALSE((*TXHandle(rec))->flags & flagCaretVisible);
  // Blinking twice leaves the pixels as they were.
  const std::vector<UInt8> hidden = rec.world().snapshot();
  _TXBlinkCaret(rec);
  EXPECT_NE(rec.world().snapshot(), hidden);
  _TXBlinkCaret(rec);
  EXPECT_EQ(rec.world().snapshot(), hidden);
}

TEST_F(Drawing, CaretRectanglesAtTheEdgeInsideAndAsABlock) {
  EditRecord rec("ab\r");
  Rect r;
  // The caret normally sits one pixel left of the character's edge, as at offset 1; at offset 0
  // that would be -1, so it is held at 0.
  _TXGetCaretRect(0, 1, &r, rec);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 1);
  _TXGetCaretRect(1, 1, &r, rec);
  EXPECT_EQ(r.left, WidthOf("a") - 1);
  // A nonzero byte in this property switches to the block caret. Offset 3 lies after the final
  // return, where no character gives a width, so the width of 0xCA plus one is used.
  const UInt8 on = 1;
  ASSERT_EQ(TXSetProperty(fourcc("JOVR"), fourcc("blok"), 1, &on, rec), noErr);
  _TXGetCaretRect(3, 1, &r, rec);
  EXPECT_EQ(r.right - r.left, CharWidth(0xCA) + 1);
  // Setting zero removes the property instead of storing it, which is why the TXGetProperty call
  // below must fail.
  const UInt8 off = 0;
  ASSERT_EQ(TXSetProperty(fourcc("JOVR"), fourcc("blok"), 1, &off, rec), noErr);
  _TXGetCaretRect(3, 1, &r, rec);
  EXPECT_EQ(r.right - r.left, 1);
  EXPECT_NE(TXGetProperty(fourcc("JOVR"), fourcc("blok"), 1, nullptr, nullptr, rec), noErr);
}

TEST_F(Drawing, ScrollingMovesTheTextAndIsLimitedWhileTracking) {
  EditRecord rec("one\rtwo\rthree\rfour\rfive\rsix\rseven", 0, 100, 30);
  TXUpdate(nullptr, rec);
  const SInt32 top = (*TXHandle(rec))->destRect.top;
  (*TXHandle(rec))->flags |= flagTracking;
  // The request of 37 is cut to the scroll step of 10 because the tracking flag is set.
  TXScroll(0, -37, rec);
  EXPECT_EQ((*TXHandle(rec))->destRect.top, top - 10);
  (*TXHandle(rec))->flags &= ~flagTracking;
  // Far more than the 10 pixels scrolled so far: pinning stops as soon as the text's top is back
  // at its first position.
  TXPinScroll(0, 1000, rec);
  EXPECT_EQ((*TXHandle(rec))->destRect.top, top);
  // The scrolled picture equals a fresh drawing at the new position.
  TXScroll(0, -12, rec);
  // Both pictures must be taken before TXUpdate, which draws over the same pixels.
  const std::vector<UInt8> scrolled = rec.world().snapshot();
  const auto scrolledRows = rec.world().rows(Rect{0, 0, 30, 100});
  TXUpdate(nullptr, rec);
  EXPECT_EQ(rec.world().rows(Rect{0, 0, 30, 100}), scrolledRows);
  EXPECT_EQ(rec.world().snapshot(), scrolled);
}

TEST_F(Drawing, TheSelectionIsScrolledIntoView) {
  EditRecord rec("one\rtwo\rthree\rfour\rfive\rsix\rseven", 1u << featureAutoScroll, 100, 30);
  // The last line, "seven", starts at offset 28, so 30 lies in it, well below a view 30 pixels
  // high.
  TXSetSelection(30, 30, rec);
  const LongRect dest = (*TXHandle(rec))->destRect;
  const LongRect view = (*TXHandle(rec))->viewRect;
  EXPECT_EQ(dest.bottom, view.bottom);  // pinned: the last line's bottom at the view's bottom
  TXSetSelection(0, 0, rec);
  EXPECT_EQ((*TXHandle(rec))->destRect.top, view.top);

  // A caret right of the view is centred, but the text's right edge never passes the view's.
  EditRecord wide(std::string(60, 'm'), 1u << featureAutoScroll, 100, 30);
  // Lines now break at returns only, which keeps the 60 letters on one line wider than the view.
  ASSERT_EQ(TXInstallCrOnlyHook(wide), noErr);
  const LongRect destRect{0, 0, 30, WidthOf(std::string(60, 'm'))};
  TXSetDestRect(&destRect, wide);
  ASSERT_EQ(TXCalText(wide), noErr);
  TXSetSelection(30, 30, wide);
  LongPoint caret{};
  TXGetPoint(30, 1, &caret, nullptr, wide);
  // Half of the view's width of 100.
  EXPECT_EQ(caret.h, 50);
  // Centring the caret at the end of the text would pull the text's right edge to 50; it stops at
  // 100 instead.
  TXSetSelection(60, 60, wide);
  EXPECT_EQ((*TXHandle(wide))->destRect.right, 100);
}

TEST_F(Drawing, LinesComposedOffscreenLookTheSame) {
  EditRecord direct("one two\rthree", 0, 120, 40), buffered("one two\rthree", 1u << featureDrawOffscreen, 120, 40);
  TXUpdate(nullptr, direct);
  TXUpdate(nullptr, buffered);
  EXPECT_EQ(buffered.world().snapshot(), direct.world().snapshot());
  EXPECT_NE((*TXHandle(buffered))->offscreenPort, nullptr);
  TXActivate(buffered);
  // Deactivating frees the buffer that the update had allocated.
  TXDeactivate(buffered);  // gives the offscreen world back
  EXPECT_EQ((*TXHandle(buffered))->offscreenPort, nullptr);
}

TEST_F(Drawing, WithAntiAliasedTextTheHiliteIsPaintedUnderTheText) {
  int dummySwitch = 0;
  mainglobals.antialiasedtext = 1;
  // The global points at a local variable, so it has to be cleared before the test returns.
  mainglobals.quartztextswitch = &dummySwitch;
  EditRecord rec("mmmm mmmm", 0, 120, 40);
  TXActivate(rec);
  TXSetSelection(0, 4, rec);
  TXUpdate(nullptr, rec);
  RGBColor hilite;
  LMGetHiliteRGB(&hilite);
  // The cell above the glyphs of the first selected character, and one past the selection.
  const UInt32 inside = rec.world().pixel(1, 1), outside = rec.world().pixel(WidthOf("mmmm m") + 1, 1);
  // The bottom right corner, clear of text and hilite, gives the background colour.
  const UInt32 white = rec.world().pixel(119, 39);
  mainglobals.antialiasedtext = 0;
  mainglobals.quartztextswitch = nullptr;
  EXPECT_NE(inside, white);
  EXPECT_EQ(outside, white);
  // Hiliting does not invert on top of it.
  EditRecord plain("mmmm mmmm", 0, 120, 40);
  TXActivate(plain);
  TXSetSelection(0, 4, plain);
  TXUpdate(nullptr, plain);
  // This record is drawn with the switches off, yet has the same colour at that point. A second
  // inversion over the painted hilite would have made the two differ.
  EXPECT_EQ(plain.world().pixel(1, 1), inside);
}

TEST_F(Drawing, TypedTextShowsAsAFreshDrawingDoes) {
  EditRecord typed("", 1u << featureUndo, 200, 40), fresh("hello there", 0, 200, 40);
  TXActivate(typed);
  typed.type("hello there");
  // Typing alone has drawn this record. Deactivating takes its caret away, which the fresh,
  // inactive record does not show.
  TXDeactivate(typed);
  TXUpdate(nullptr, fresh);
  EXPECT_EQ(typed.world().snapshot(), fresh.world().snapshot());
}

}  // namespace
