// The paint tools through scripted clicks and drags: opening and making paint graphics, what each
// tool leaves in the image bytes, the bucket, closing, and the pattern and brush list readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/bundle.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/tools/paintfixture.h"
#include "tools/paintlists.h"
#include "tools/paintopen.h"
#include "tools/simulatedmouse.h"
#include "tools/tooldispatch.h"

namespace {

using Sent = std::vector<std::string>;

TEST_F(PaintTools, ADragOnTheBareCardMakesAPaintGraphicOnlyFrom16Pixels) {
  namespot(cards_, 0, "new");
  // Points are given as row, then column. This drag spans 35 - 20 = 15 pixels each way, one short
  // of the limit, so no spot is added and no message goes out.
  EXPECT_EQ(drag(toolbrush, Point{20, 20}, Point{35, 35}), 0);
  EXPECT_EQ(countof<spot>(cards_), 0);
  EXPECT_EQ(browse.sent, Sent{});

  EXPECT_EQ(drag(toolbrush, Point{20, 20}, Point{170, 220}), 0);
  ASSERT_EQ(countof<spot>(cards_), 1);
  const spot& s = at(cards_, 0);
  EXPECT_EQ(s.type, stylebitmap);
  EXPECT_EQ(s.rect.top, 20);
  EXPECT_EQ(s.rect.left, 20);
  EXPECT_EQ(s.rect.bottom, 170);
  EXPECT_EQ(s.rect.right, 220);
  EXPECT_EQ(browse.sent, (Sent{"newGraphic new", "openPaint new"}));
  EXPECT_EQ(mainglobals.paintindex, 0);

  // Nothing was painted in the new graphic, so closing it also removes it and brings the count
  // back to 0 for the next drag.
  putdownbmap();
  // Cleared only after closing, because closing sends a "closePaint" that would otherwise be
  // counted against the last drag.
  browse.sent.clear();
  mainglobals.createpaint = 0;
  EXPECT_EQ(drag(toolbrush, Point{20, 20}, Point{170, 220}), 0);
  EXPECT_EQ(countof<spot>(cards_), 0) << "the empty graphic went at closing; none made without createPaint";
  EXPECT_EQ(browse.sent, Sent{});
}

TEST_F(PaintTools, AClickOnTheOpenGraphicKeepsItOpenAndTheTopmostOfOverlappingOnesOpens) {
  paintgraphic(Rect{10, 10, 100, 100});
  paintgraphic(Rect{50, 50, 150, 150});
  namespot(cards_, 0, "lower");
  namespot(cards_, 1, "upper");
  // 60,60 lies in both rectangles, so opening index 1 shows that the spot added later counts as
  // the topmost.
  EXPECT_EQ(click(toolpencil, Point{60, 60}), 0);
  EXPECT_EQ(mainglobals.paintindex, 1);
  EXPECT_EQ(click(toolpencil, Point{70, 70}), 0);
  EXPECT_EQ(browse.sent, (Sent{"openPaint upper", "cardPaint card", "cardPaint card"}));
  // 20,20 lies only in the lower graphic, so the open one must be closed before the other opens.
  // The two messages follow the three already sent, at positions 3 and 4.
  EXPECT_EQ(click(toolpencil, Point{20, 20}), 0);
  EXPECT_EQ(mainglobals.paintindex, 0);
  EXPECT_EQ(browse.sent.at(3), "closePaint upper");
  EXPECT_EQ(browse.sent.at(4), "openPaint lower");
}

TEST_F(PaintTools, TheBrushStampsAlongThePathButNotAtTheRelease) {
  paintgraphic(Rect{0, 0, 200, 300});
  EXPECT_EQ(drag(toolbrush, Point{50, 50}, Point{50, 150}), 0);
  // The columns counted run from the first up to but not including the second: 50 to 149 are
  // black, and the release at 150 stays white.
  EXPECT_EQ(count(50, 50, 150, kBlack), 100);
  EXPECT_EQ(pixel(50, 150), kWhite);
  EXPECT_EQ(pixel(50, 49), kWhite);
  EXPECT_TRUE(mainglobals.paintchanged);

  click(toolbrush, Point{100, 100});
  EXPECT_EQ(pixel(100, 100), kBlack) << "a click stamps once";
}

TEST_F(PaintTools, WithShiftTheBrushKeepsTheAxisOfItsFirstMove) {
  paintgraphic(Rect{0, 0, 200, 300});
  mainglobals.dragspeed = 1;
  // The path goes 10 down and 100 right, so the first move is mainly horizontal. Row 50 takes all
  // 100 pixels and row 60, where the pointer ends, takes none.
  drag(toolbrush, Point{50, 50}, Point{60, 150}, shiftKey);
  EXPECT_EQ(count(50, 50, 150, kBlack), 100);
  EXPECT_EQ(count(60, 50, 160, kBlack), 0);
}

TEST_F(PaintTools, WithFilledOffBrushSprayAndBucketPaintNothingAndCardPaintIsStillSent) {
  paintgraphic(Rect{0, 0, 100, 100});
  namespot(cards_, 0, "paint");
  // This click opens the graphic, so its "openPaint" falls before the list is cleared. Its mark
  // lands in row 1, away from row 50 which is measured below.
  click(toolpencil, Point{1, 1});
  // Reset after the pencil's own change, so that a set flag at the end could only come from the
  // three tools under test.
  mainglobals.paintchanged = 0;
  mainglobals.paint.filled = 0;
  browse.sent.clear();
  for (const SInt16 tool : {toolbrush, toolspray, toolbucket}) EXPECT_EQ(drag(tool, Point{50, 10}, Point{50, 60}), 0);
  EXPECT_EQ(count(50, 0, 100, kBlack), 0);
  EXPECT_FALSE(mainglobals.paintchanged);
  EXPECT_EQ(browse.sent, (Sent{"cardPaint card", "cardPaint card", "cardPaint card"}));
}

TEST_F(PaintTools, TheSprayStampsOnlyAfterMovingPenWidth) {
  ASSERT_EQ(OpenApplicationResources(), noErr) << "the spray shape is a cursor of the engine's resources";
  paintgraphic(Rect{0, 0, 100, 300});
  mainglobals.paint.penwidth = 40;
  mainglobals.dragspeed = 10;
  drag(toolspray, Point{0, 0}, Point{0, 200});
  // The pointer passes 0, 10, 20...; a stamp comes once it is 40 or more past the last stamping
  // point, and lands at that point: 0 (the first pass), 0, 50, 100 and 150.
  const auto sprayed = [&](SInt16 h0, SInt16 h1) {
    int n = 0;
    // A stamp is looked for in rows 0 to 15, and every pixel that is not white counts as sprayed,
    // whatever its colour.
    for (SInt16 v = 0; v < 16; ++v) n += (h1 - h0) - count(v, h0, h1, kWhite);
    return n;
  };
  // Each stamp is searched in the 16 columns from its point. Only some ink is required, since the
  // cursor's shape need not fill its square.
  for (const SInt16 h : {0, 50, 100, 150}) EXPECT_GT(sprayed(h, SInt16(h + 16)), 0) << h;
  // The gaps between stamps are 34 wide: a stamp at 0 ends before 16 and the next starts at 50,
  // and likewise 66 to 99 and 116 to 149.
  for (const SInt16 h : {16, 66, 116}) EXPECT_EQ(sprayed(h, SInt16(h + 34)), 0) << h;
  EXPECT_EQ(sprayed(166, 300), 0);
}

TEST_F(PaintTools, ThePencilDrawsInFillForeOrWhiteWhenStartedOnIt) {
  paintgraphic(Rect{0, 0, 100, 100});
  mainglobals.paint.fillfore = kRed;
  drag(toolpencil, Point{10, 10}, Point{10, 50});
  // Unlike the brush, the pencil also marks the release point: columns 10 to 50 make 41 pixels.
  EXPECT_EQ(count(10, 10, 51, kRed), 41);
  EXPECT_EQ(pixel(11, 10), kWhite);
  // The drag starts on a pixel that already has the fill colour, so the whole stroke is white:
  // columns 20 to 30, 11 pixels. Column 31 keeps its red.
  drag(toolpencil, Point{10, 20}, Point{10, 30});
  EXPECT_EQ(count(10, 20, 31, kWhite), 11);
  EXPECT_EQ(pixel(10, 31), kRed);
}

TEST_F(PaintTools, TheEraserClearsA16PixelBandFromThePointer) {
  const SInt16 i = paintgraphic(Rect{0, 0, 100, 100});
  // The image holds one byte per pixel, so filling its bytes turns the whole graphic black and
  // whatever the eraser clears shows up as white.
  std::memset(*at(cards_, i).data, kBlack, size_t(GetHandleSize(at(cards_, i).data)));
  drag(tooleraser, Point{40, 10}, Point{40, 60});
  for (const SInt16 v : {39, 40, 55, 56}) {
    const int cleared = count(v, 0, 100, kWhite);
    // The band hangs down from the pointer, rows 40 to 55. Its width is the 50 pixels of travel
    // plus the eraser's own 16, hence 66.
    EXPECT_EQ(cleared, v >= 40 && v < 56 ? 66 : 0) << v;
  }
}

TEST_F(PaintTools, TheLineAndShapesLeaveOnlyTheirLastShape) {
  paintgraphic(Rect{0, 0, 200, 300});
  // Steps of 7 do not divide the 100 pixels evenly, so the frames drawn on the way differ in size
  // from the last one and would show if they were not erased.
  mainglobals.dragspeed = 7;
  mainglobals.paint.filled = 0;
  drag(toolrectangle, Point{20, 20}, Point{120, 120});
  EXPECT_EQ(count(20, 0, 300, kBlack), 100);   // the top edge
  EXPECT_EQ(count(119, 0, 300, kBlack), 100);  // the bottom edge
  EXPECT_EQ(count(70, 0, 300, kBlack), 2);     // the sides only: no earlier frame is left

  putdownbmap();
  paintgraphic(Rect{0, 0, 200, 300});
  // The drag goes 70 down and 90 right. The longer side decides the direction, so the line stays
  // in row 50 and does not reach row 120.
  drag(toolline, Point{50, 60}, Point{120, 150}, shiftKey);
  EXPECT_EQ(count(50, 60, 150, kBlack), 90) << "shift: the horizontal line";
  EXPECT_EQ(count(120, 0, 300, kBlack), 0);
}

TEST_F(PaintTools, AShiftedRectangleDraggedDownLeftKeepsItsTopRightCornerAtTheClick) {
  paintgraphic(Rect{0, 0, 200, 300});
  mainglobals.paint.filled = 1;
  mainglobals.paint.showpen = 0;
  // The drag goes 40 down and 100 left. Shift takes the shorter side, so the square covers rows 20
  // to 59 and columns 160 to 199, with its right edge at the click.
  drag(toolrectangle, Point{20, 200}, Point{60, 100}, shiftKey);
  EXPECT_EQ(count(20, 0, 300, kBlack), 40);
  EXPECT_EQ(pixel(20, 199), kBlack);
  EXPECT_EQ(pixel(20, 160), kBlack);
  EXPECT_EQ(pixel(20, 159), kWhite);
  EXPECT_EQ(pixel(60, 180), kWhite);
}

TEST_F(PaintTools, PolySidesChangesNothingThePolygonToolsDraw) {
  std::vector<std::vector<char>> images;
  for (const SInt16 tool : {toolpolygon, toolregularpolygon, toolcurve}) {
    for (const SInt16 sides : {3, 8}) {
      // The open graphic is closed before the list is emptied; otherwise the open index would name
      // a spot that is gone.
      putdownbmap();
      SetHandleSize(cards_, 0);
      const SInt16 i = paintgraphic(Rect{0, 0, 100, 100});
      mainglobals.paint.polysides = sides;
      drag(tool, Point{10, 10}, Point{60, 80});
      const Handle data = at(cards_, i).data;
      // The bytes are copied because the next pass throws the graphic away.
      images.emplace_back(*data, *data + GetHandleSize(data));
    }
  }
  for (const auto& image : images) EXPECT_EQ(image, images.front());
  // Six blank images would also be equal, so one of them must hold ink. The cast matches the
  // vector's element type, since a plain char may be signed.
  EXPECT_NE(std::count(images.front().begin(), images.front().end(), char(kBlack)), 0);
}

// A round rectangle or oval dragged from 20,20 to 80,120 (a square of 60 with shift) is framed in
// the pen (black) and filled in the fill colour (red) when filled; its rectangle's corners and
// everything outside stay white, and the middle row holds only the last shape's two sides.
TEST_F(PaintTools, TheRoundRectangleAndOvalKeepToTheirOutlines) {
  struct probe {
    SInt16 v, h;
    UInt8 colour;
  };
  struct shape {
    SInt16 tool;
    SInt16 filled;
    UInt16 modifiers;
    int inside;  // fill pixels of the middle row
    std::vector<probe> probes;
  } const cases[] = {
      {toolroundrect, 1, 0, 98,
       {{20, 20, kWhite}, {21, 21, kWhite}, {79, 119, kWhite}, {20, 28, kBlack}, {20, 70, kBlack}, {79, 70, kBlack},
        {50, 20, kBlack}, {50, 119, kBlack}, {24, 24, kRed}, {50, 70, kRed}, {19, 70, kWhite}, {50, 120, kWhite}}},
      {tooloval, 0, 0, 0,
       {{20, 20, kWhite}, {79, 119, kWhite}, {20, 28, kWhite}, {24, 24, kWhite}, {20, 70, kBlack}, {79, 70, kBlack},
        {50, 20, kBlack}, {50, 119, kBlack}, {50, 70, kWhite}}},
      {tooloval, 1, shiftKey, 58,
       {{20, 20, kWhite}, {79, 79, kWhite}, {20, 50, kBlack}, {79, 50, kBlack}, {50, 20, kBlack}, {50, 79, kBlack},
        {50, 50, kRed}, {20, 70, kWhite}, {50, 100, kWhite}, {50, 119, kWhite}}},
  };
  // Neither 60 nor 100 is a multiple of 7, so the shapes drawn on the way differ from the last and
  // any remains would add to the counts of the middle row.
  mainglobals.dragspeed = 7;
  mainglobals.paint.fillfore = kRed;
  for (const shape& c : cases) {
    putdownbmap();
    SetHandleSize(cards_, 0);
    paintgraphic(Rect{0, 0, 100, 200});
    mainglobals.paint.filled = c.filled;
    EXPECT_EQ(drag(c.tool, Point{20, 20}, Point{80, 120}, c.modifiers), 0);
    for (const probe& p : c.probes)
      EXPECT_EQ(int(pixel(p.v, p.h)), int(p.colour)) << c.tool << " at " << p.v << "," << p.h;
    EXPECT_EQ(count(50, 0, 200, kBlack), 2) << c.tool;
    // The round rectangle is 100 wide, less its two black sides: 98. The shifted oval is 60 wide,
    // less two: 58. The unfilled oval has no red at all.
    EXPECT_EQ(count(50, 0, 200, kRed), c.inside) << c.tool;
  }
}

// Under a script the polygon tools take the drag's start and finish as their vertices: one edge
// from 10,10 to 60,80 (71 pixels), closed back on itself when filled, and nothing beside it.
TEST_F(PaintTools, ThePolygonToolsDrawTheDraggedEdge) {
  for (const SInt16 tool : {toolpolygon, toolregularpolygon, toolcurve}) {
    for (const SInt16 filled : {0, 1}) {
      putdownbmap();
      SetHandleSize(cards_, 0);
      paintgraphic(Rect{0, 0, 100, 100});
      mainglobals.paint.filled = filled;
      mainglobals.paint.polysides = 3;
      EXPECT_EQ(drag(tool, Point{10, 10}, Point{60, 80}), 0);
      int inked = 0;
      for (SInt16 v = 0; v < 100; ++v) inked += 100 - count(v, 0, 100, kWhite);
      // The edge is wider (70) than it is high (50), so it has one pixel in each column from 10 to
      // 80: 71. Closing it back over itself when filled adds none.
      EXPECT_EQ(inked, 71) << tool << filled;
      for (const Point p : {Point{10, 10}, Point{35, 45}, Point{60, 80}})
        EXPECT_EQ(pixel(p.v, p.h), kBlack) << tool << filled << " at " << p.v << "," << p.h;
      // The other two corners of the dragged box stay white, so neither a rectangle nor a further
      // side was drawn.
      EXPECT_EQ(pixel(10, 80), kWhite);
      EXPECT_EQ(pixel(60, 10), kWhite);
    }
  }
}

TEST_F(PaintTools, TheBucketFillsOnlyTheConnectedPixelsOfTheClickedColour) {
  paintgraphic(Rect{0, 0, 100, 100});
  mainglobals.paint.filled = 0;
  // The frame takes rows and columns 20 to 59, which leaves 21 to 58 inside, 38 pixels across.
  drag(toolrectangle, Point{20, 20}, Point{60, 60});
  mainglobals.paint.filled = 1;
  mainglobals.paint.fillfore = kRed;
  EXPECT_EQ(click(toolbucket, Point{40, 40}), 0);
  EXPECT_EQ(count(40, 21, 59, kRed), 38);
  EXPECT_EQ(pixel(40, 20), kBlack);
  EXPECT_EQ(pixel(40, 10), kWhite);
  EXPECT_EQ(pixel(10, 40), kWhite);

  // A one-pixel line: only the line.
  mainglobals.paint.fillfore = 1;
  // The click is on the top edge, but the frame is connected all round, so its bottom edge in row
  // 59 changes colour too, while the red inside and the white outside stay.
  click(toolbucket, Point{20, 40});
  EXPECT_EQ(pixel(20, 40), 1);
  EXPECT_EQ(pixel(59, 40), 1);
  EXPECT_EQ(pixel(40, 40), kRed);
  EXPECT_EQ(pixel(19, 40), kWhite);

  // A pattern: its set bits in fillFore, its clear bits in fillBack.
  const UInt8 stripes[] = {0, 1, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  // The list starts with a two-byte count, high byte first, here 1. Eight bytes follow, one for
  // each row: even rows are all set, odd rows all clear.
  Handle patterns = NewHandle(sizeof stripes);
  std::memcpy(*patterns, stripes, sizeof stripes);
  mainglobals.currentpatterns = patterns;
  mainglobals.paint.fillpat = 0;
  mainglobals.paint.fillfore = 2;
  mainglobals.paint.fillback = 3;
  // This fills the area outside the frame. Row 0 is a set row and takes 2, row 1 is clear and
  // takes 3; the frame keeps the fill from the red inside.
  click(toolbucket, Point{5, 5});
  EXPECT_EQ(pixel(0, 5), 2);
  EXPECT_EQ(pixel(1, 5), 3);
  EXPECT_EQ(pixel(40, 40), kRed);
  // The global shares this handle, so it is cleared before the handle is disposed of and does not
  // point at freed memory.
  mainglobals.currentpatterns = nullptr;
  DisposeHandle(patterns);
}

TEST_F(PaintTools, ClosingSendsClosePaintAndRemovesAnEmptyGraphicUnlessAllowed) {
  struct closing {
    SInt16 allow;
    bool painted;
    long left;
    bool changed;  // a removed graphic is a change the store must learn too
  } const cases[] = {{0, false, 0, true}, {1, false, 1, false}, {0, true, 1, true}};
  for (const closing& c : cases) {
    SetHandleSize(cards_, 0);
    browse.sent.clear();
    mainglobals.allowemptypaint = c.allow;
    paintgraphic(Rect{0, 0, 50, 50});
    namespot(cards_, 0, "paint");
    EXPECT_EQ(putupbits(cards_, 0, 1), 0);
    if (c.painted) click(toolpencil, Point{10, 10});
    EXPECT_EQ(putdownbmap(), 0);
    EXPECT_EQ(browse.sent.back(), "closePaint paint");
    EXPECT_EQ(countof<spot>(cards_), c.left) << c.allow << c.painted;
    // The first case leaves the flag set and the second expects it clear, though the loop does not
    // reset it. Keeping an empty graphic is therefore no change.
    EXPECT_EQ(mainglobals.paintchanged != 0, c.changed) << c.allow << c.painted;
    EXPECT_EQ(mainglobals.paintindex, -1);
  }
  browse.sent.clear();
  EXPECT_EQ(putdownbmap(), 0);
  EXPECT_EQ(browse.sent, Sent{}) << "nothing open: nothing sent";
}

TEST_F(PaintTools, OpeningConvertsAOneBitImageAndPadsAShortOne) {
  const SInt16 i = add(cards_, stylebitmap, Rect{0, 0, 2, 20}, "mono");
  Handle bits = NewHandleClear(4);  // one row of 20 pixels takes 4 bytes; the second row is missing
  (*bits)[0] = char(0x80);
  // The spot holds the handle from here on, so the test does not dispose of it itself.
  at(cards_, i).data = bits;
  EXPECT_EQ(putupbits(cards_, i, 0), 0);
  const spot& s = at(cards_, i);
  EXPECT_EQ(s.textfont, 1);
  // After conversion each pixel takes one byte and rows are not padded: 2 rows of 20 make 40
  // bytes.
  EXPECT_EQ(GetHandleSize(s.data), 2 * 20);
  EXPECT_EQ(UInt8((*s.data)[0]), kBlack);
  EXPECT_EQ(UInt8((*s.data)[1]), kWhite);
  // Byte 20 is the first pixel of the second row, which had no bits to convert and comes out
  // white.
  EXPECT_EQ(UInt8((*s.data)[20]), kWhite);
  // Converting and padding on opening do not count as painting, so the graphic is not marked as
  // changed.
  EXPECT_FALSE(mainglobals.paintchanged);
}

TEST(PaintLists, PatternsAndBrushesClampToTheListAndTheOlderBrushFormWidens) {
  Handle patterns = NewHandle(2 + 16);
  const UInt8 two[] = {0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
  std::memcpy(*patterns, two, sizeof two);
  EXPECT_EQ(patternof(patterns, 0).pat[0], 1);
  EXPECT_EQ(patternof(patterns, 1).pat[0], 2);
  EXPECT_EQ(patternof(patterns, 62).pat[0], 2) << "past the end: the last";
  EXPECT_EQ(patternof(nullptr, 3).pat[0], 0xFF);
  // The count still says 2, but only 3 bytes of the first pattern are left. The reader must give
  // the solid pattern rather than read past the end.
  SetHandleSize(patterns, 5);
  EXPECT_EQ(patternof(patterns, 0).pat[0], 0xFF) << "a count the bytes do not hold";

  // This brush form has no count: each brush is 32 bytes, so byte 32 begins brush 1 and the size
  // alone gives the number of brushes. Index 39 falls back to the last.
  Handle brushes = NewHandleClear(2 * 32);
  (*brushes)[32] = char(0x7E);
  EXPECT_EQ(brushof(brushes, 1)[0], 0x7E);
  EXPECT_EQ(brushof(brushes, 39)[0], 0x7E);
  // The older form has a two-byte count and then 8 bytes for each brush, one for each row.
  Handle older = NewHandleClear(2 + 8);
  (*older)[1] = 1;
  // Each row gets a value of its own, so a row put in the wrong place would be noticed.
  for (int row = 0; row < 8; ++row) (*older)[2 + row] = char(0xC0 | row);
  const brushmask wide = brushof(older, 5);
  for (int row = 0; row < 8; ++row) {
    // An old row becomes the first byte of a two-byte row and the second byte stays 0: row 3 goes
    // to bytes 6 and 7.
    EXPECT_EQ(wide[size_t(2 * row)], 0xC0 | row);
    EXPECT_EQ(wide[size_t(2 * row + 1)], 0);
  }
  // Byte 16 begins the ninth row, past the eight the older form supplies, so it must be empty.
  EXPECT_EQ(wide[16], 0);
  for (Handle h : {patterns, brushes, older}) DisposeHandle(h);
}

}  // namespace
