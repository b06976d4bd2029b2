// Ink codes to pen modes, shadow looks, dimmed colours, the bitmap allocator and the drawing
// procedures that filter rectangles and colours.
#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/pens.h"
#include "shell/globals.h"
#include "tests/render/renderers/rendererfixture.h"

namespace {

// RendererTest::SetUp gives each test a fresh world with colourdrawing at 1, so a test may switch
// colour off and leave it so. erasingrects and inbackground are not reset there, which is why the
// tests that raise them set them back to 0 before they end.
class Pens : public RendererTest {};

SInt16 penmodeof() { return CurrentPort()->pnMode; }

// The mode depends on the colour switch as well as on the ink: 32 is blend in colour but patCopy
// without it, while 5 gives notPatOr both ways.
TEST_F(Pens, InksBecomePenModes) {
  struct Case {
    SInt16 ink, colour, mode;
  } const cases[] = {{0, 1, patCopy}, {5, 1, notPatOr}, {7, 1, notPatBic}, {32, 1, blend}, {33, 1, addPin},
                     {35, 1, subPin}, {36, 1, transparent}, {39, 1, adMin}, {256, 1, transparent}, {258, 1, transparent},
                     {5, 0, notPatOr}, {8, 0, patCopy}, {32, 0, patCopy}, {257, 0, patCopy}};
  for (const Case& c : cases) {
    mainglobals.colourdrawing = c.colour;
    penmode(c.ink);
    EXPECT_EQ(penmodeof(), c.mode) << "ink " << c.ink << " colour " << c.colour;
  }
}

// The operation colour is the weight for blend (0x7FFF, about half), the ceiling for addPin and
// the floor for subPin. Left over from an earlier ink it would change the arithmetic, so penmode
// has to set it along with the mode.
TEST_F(Pens, ArithmeticInksSetTheirOperationColour) {
  struct Case {
    SInt16 ink;
    UInt16 op;
  } const cases[] = {{blend, 0x7FFF}, {addPin, 0xFFFF}, {subPin, 0}};
  for (const Case& c : cases) {
    penmode(c.ink);
    EXPECT_EQ(CurrentPort()->rgbOpColor.green, c.op) << c.ink;
  }
}

TEST_F(Pens, GrayShadesBlendInColourAndAreSolidWithout) {
  shadowpat(12);
  EXPECT_EQ(penmodeof(), blend);
  EXPECT_EQ(CurrentPort()->rgbOpColor.red, 0xBFFF);
  EXPECT_EQ(CurrentPort()->rgbFgColor.blue, 0xAAAA);
  mainglobals.colourdrawing = 0;
  shadowpat(12);
  EXPECT_EQ(penmodeof(), patOr);
  EXPECT_TRUE(IsSolidPattern(CurrentPort()->pnPat, true));
  // 0x103 has the low byte 3, and that shade's pattern begins with the rows 0x22 and 0x88.
  shadowpat(0x103);  // the low byte counts
  EXPECT_EQ(CurrentPort()->pnPat.pat[0], 0x22);
  EXPECT_EQ(CurrentPort()->pnPat.pat[1], 0x88);
}

TEST_F(Pens, BlackDimsToEachKindsGray) {
  struct Case {
    void (*dim)(RGBColor*);
    UInt16 gray;
  } const cases[] = {{grayPenRGB, 42767}, {grayTextRGB, 35767}, {grayFillRGB, 53690}};
  for (const Case& c : cases) {
    RGBColor black{0, 0, 0};
    c.dim(&black);
    EXPECT_EQ(black.red, c.gray);
    EXPECT_EQ(black.green, c.gray);
    EXPECT_EQ(black.blue, c.gray);
  }
  // The other end of the scale: white has no room to get lighter and must stay at 0xFFFF.
  RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  grayFillRGB(&white);
  EXPECT_EQ(white.red, 0xFFFF);
}

TEST_F(Pens, ColoursComeFromTheTableUndimmedWithoutAWindowAndNotAtAllWithColourOff) {
  // In the 256-entry table index 255 is black and index 0 white, so the foreground's red is 0 and
  // the background's 0xFFFF.
  setpenforeback(255, 0);
  EXPECT_EQ(CurrentPort()->rgbFgColor.red, 0);
  EXPECT_EQ(CurrentPort()->rgbBkColor.red, 0xFFFF);
  const RGBColor red = ColorOfIndex(table, 35);
  setfillforeback(35, 255);
  EXPECT_EQ(CurrentPort()->rgbFgColor.red, red.red);
  EXPECT_EQ(CurrentPort()->rgbFgColor.green, red.green);
  mainglobals.colourdrawing = 0;
  setextforeback(0, 255);
  EXPECT_EQ(CurrentPort()->rgbFgColor.red, red.red);
}

// Graying needs the background state, a spot being drawn and that spot's 0x8000000 flag together;
// the printing flag overrides them. The list holds a single zeroed spot, so the flag starts clear.
TEST_F(Pens, TextIsNotGrayedForAnObjectWithoutAutoDim) {
  Handle list = NewHandleClear(sizeof(spot));
  mainglobals.inbackground = 1;
  mainglobals.drawspotlist = list;
  mainglobals.drawspotindex = 0;
  EXPECT_FALSE(textShouldBeGrayed());
  recordsof<spot>(list)[0].flags = 0x8000000;
  EXPECT_TRUE(textShouldBeGrayed());
  setPrintingAFieldFlag(1);
  EXPECT_FALSE(textShouldBeGrayed());
  setPrintingAFieldFlag(0);
  mainglobals.inbackground = 0;
  // The global lets go of the list before the handle is disposed, so it never names freed memory.
  mainglobals.drawspotlist = nullptr;
  DisposeHandle(list);
}

// Rows are rounded up to 16-bit words: 17 pixels need two words, hence 4 bytes, and 33 need three,
// hence 6. A width of 0 is no error and gives rows of 0 bytes.
TEST_F(Pens, BitmapsHaveRowsOfWholeWords) {
  struct Case {
    SInt16 width, rowbytes;
  } const cases[] = {{1, 2}, {16, 2}, {17, 4}, {32, 4}, {33, 6}, {0, 0}};
  for (const Case& c : cases) {
    BitMap map{};
    const Rect r{10, 20, 15, SInt16(20 + c.width)};
    ASSERT_EQ(NewBitMap(&map, &r), noErr);
    EXPECT_EQ(map.rowBytes, c.rowbytes) << c.width;
    EXPECT_EQ(map.bounds.left, 20);
    // The pixel memory belongs to the caller, so each map's block is released here.
    DisposePtr(map.baseAddr);
  }
}

// The inverted rectangle has its left edge at 40 and its right at 30. Ink outside the good one
// would show that it had been painted.
TEST_F(Pens, MalformedRectanglesAreDroppedAndErasesSuppressed) {
  const Rect good{10, 10, 20, 20}, inverted{10, 40, 20, 30};
  PdrawRTsanitycheckedrectproc(kQDGrafVerbPaint, &good);
  PdrawRTsanitycheckedrectproc(kQDGrafVerbPaint, &inverted);
  EXPECT_EQ(at(15, 15), kblack);
  EXPECT_EQ(inkoutside(good), 0);
  // With erasingrects at 0 both procedures must leave the black square alone; at 1 the same erase
  // goes through and turns it white.
  mainglobals.erasingrects = 0;
  PdrawRTdonteraserectproc(kQDGrafVerbErase, &good);
  PdrawRTfakeback(kQDGrafVerbErase, &good);
  EXPECT_EQ(at(15, 15), kblack);
  mainglobals.erasingrects = 1;
  PdrawRTdonteraserectproc(kQDGrafVerbErase, &good);
  EXPECT_EQ(at(15, 15), kwhite);
  mainglobals.erasingrects = 0;
}

// One component a single step below 0xFFFF is enough to lose index 0, as the second row shows with
// its blue.
TEST_F(Pens, WhiteIsTheOnlyColourOfIndexZero) {
  struct Case {
    RGBColor colour;
    long index;
  } const cases[] = {{{0xFFFF, 0xFFFF, 0xFFFF}, 0}, {{0xFFFF, 0xFFFF, 0xFFFE}, 1}, {{0, 0, 0}, 1}};
  for (const Case& c : cases) {
    RGBColor colour = c.colour;
    // Neither answer is -1, so PdrawRTmatchproc must have written the index itself.
    long index = -1;
    EXPECT_TRUE(PdrawRTmatchproc(&colour, &index));
    EXPECT_EQ(index, c.index);
    EXPECT_TRUE(bwmatchproc(&colour, &index));
    EXPECT_EQ(index, c.index);
  }
}

}  // namespace
