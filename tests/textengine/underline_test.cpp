// Extended underlines: the drawers' pixels below the baseline, the pen and colour they leave,
// and the underline the standard draw-text hook adds for a run's `unds`.
#include "editsupport.h"
#include "textsupport.h"

#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txattributes.h"
#include "textengine/txlayout.h"
#include "textengine/txunderline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Draws underlines into small offscreen worlds and compares single pixel rows as strings, with #
// for ink and . for blank. Segments start and end on one shared baseline, and most checks look at
// the rows just below it. A new TestWorld becomes the current port, so drawing goes to the latest
// one while row() still reads the fixture's own.
constexpr SInt16 kBaseline = 10;

class Underlines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  TestWorld world_{32, 40, 20};
  // The ink of one row from h 0 to 29.
  std::string row(SInt16 v) const { return world_.rows(Rect{v, 0, SInt16(v + 1), 30})[0]; }
};

Point at(SInt16 h) { return Point{kBaseline, h}; }

TEST_F(Underlines, DashesAndTheirPlainLineOnShortSegments) {
  // Too short for dashes, the segment becomes a plain line with both ends inked: 0 to 5 gives six
  // pixels.
  DrawDashedUnderline(at(0), at(5), nullptr, 1, 5, 2);
  EXPECT_EQ(row(kBaseline + 1), "######........................");
  EXPECT_EQ(row(kBaseline + 2), "..............................");
  TestWorld longer(32, 40, 20);
  // Dashes repeat every 5 pixels with a gap of 2, so ink falls on 0-2, 5-7, 10-12 and 15-17.
  DrawDashedUnderline(at(0), at(20), nullptr, 1, 5, 2);
  EXPECT_EQ(longer.rows(Rect{kBaseline + 1, 0, kBaseline + 2, 30})[0], "###..###..###..###............");
}

TEST_F(Underlines, WavesDotsAndDotDashes) {
  // A wave this short becomes a straight line two rows thick.
  DrawWave(at(0), at(4), nullptr);
  EXPECT_EQ(row(kBaseline), "#####.........................");
  EXPECT_EQ(row(kBaseline + 1), "#####.........................");
  TestWorld zigzag(32, 40, 20);
  DrawWave(at(0), at(9), nullptr);
  EXPECT_EQ(zigzag.rows(Rect{kBaseline + 2, 0, kBaseline + 3, 30})[0], ".###.###......................");
  TestWorld dotDash(32, 40, 20);
  // The pattern repeats every 7 pixels: dash of 4, gap, dot, gap. The third dot, at 19, is joined
  // by the segment's last pixel at 20.
  DrawDotDashUnderline(at(0), at(20), nullptr, 1, 3, 1);
  EXPECT_EQ(dotDash.rows(Rect{kBaseline + 1, 0, kBaseline + 2, 30})[0], "####.#.####.#.####.##.........");
}

TEST_F(Underlines, DottedIsBlackOnColouredTextAndDrawersLeaveThePortAsFound) {
  const RGBColor red{0xDDDD, 0, 0};
  RGBForeColor(&red);
  // Unusual pen settings, so a drawer that resets the pen instead of restoring it is noticed.
  PenSize(3, 4);
  PenMode(patXor);
  MoveTo(33, 3);
  PenState before;
  GetPenState(&before);
  DrawDottedUnderline(at(0), at(10), nullptr);
  EXPECT_EQ(row(kBaseline + 1), "#.#.#.#.......................");
  EXPECT_EQ(world_.pixel(2, kBaseline + 1), 0u);
  TestWorld tiny(32, 40, 20);
  DrawDottedUnderline(at(0), at(2), nullptr);
  EXPECT_EQ(tiny.rows(Rect{kBaseline + 1, 0, kBaseline + 2, 30})[0], "..............................");
  // The tiny world is still current, but the saved pen state and red colour belong to this one.
  SetPort(world_.world());
  const RGBColor green{0, 0xAAAA, 0};
  DrawUnderline(at(0), at(5), 2, &green);
  DrawWave(at(0), at(9), &green);
  DrawWordUnderline(at(0), at(20), &green, 1, "ab cd", 5, 0, 0);
  PenState after;
  GetPenState(&after);
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(fore.red, 0xDDDD);
  EXPECT_EQ(fore.green, 0);
}

TEST_F(Underlines, WordsOnlyStartsAtTheFirstWordAndStopsBeforeSpaces) {
  TextFont(3);
  TextSize(12);
  const char text[] = "  ab  cd";
  // Eight characters have nine edges: edges[2] to edges[4] bound "ab" and edges[6] to edges[8]
  // bound "cd".
  SInt16 edges[9];
  MeasureJustified(text, 8, 0, edges, 0, Point{1, 1}, Point{1, 1});
  DrawWordUnderline(at(0), at(edges[8]), nullptr, 1, text, 8, 0, 0);
  constexpr int kRow = 40;  // the second word's underline may end at the row's last pixel
  const std::string ink = world_.rows(Rect{kBaseline + 1, 0, kBaseline + 2, kRow})[0];
  std::string expected(kRow, '.');
  // The first word stops one pixel short of the space, while the last includes its end edge, cut
  // off at the row's last pixel, 39.
  for (int h = edges[2]; h <= edges[4] - 1; ++h) expected[std::size_t(h)] = '#';
  for (int h = edges[6]; h <= std::min(int(edges[8]), kRow - 1); ++h) expected[std::size_t(h)] = '#';
  EXPECT_EQ(ink, expected);
}

TEST_F(Underlines, TheDrawTextHookDrawsARunsUnderlineInItsColour) {
  EditRecord rec("mmmm mmmm", 0, 200, 40);
  const OSType redThickDashes = fourcc("thdr");
  ASSERT_EQ(TXSetOneAttribute(0, 4, fourcc("unds"), &redThickDashes, 4, rec), noErr);
  TXUpdate(nullptr, rec);
  int red = 0, other = 0;
  for (int v = 0; v < 40; ++v) {
    for (int h = 0; h < 200; ++h) {
      const UInt32 p = rec.world().pixel(h, v) & 0xFFFFFF;
      // The mask drops the unused top byte. White is background and black is text, so any further
      // colour counts as other and fails the test.
      if (p == 0xDD0000) ++red;
      else if (p != 0xFFFFFF && p != 0) ++other;
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_EQ(other, 0);
}

}  // namespace
