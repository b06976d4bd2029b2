// Bitmap graphics: black and white from colour, the mask ink, short bits refused, and the
// bitmap being painted with its frame.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/paintgraphic.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "tests/render/renderers/rendererfixture.h"

namespace {

class PaintGraphic : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    bitmap.textfont = 0;  // one bit a pixel unless a test says otherwise
  }
  void TearDown() override {
    disposespotdata(bitmap);
    RendererTest::TearDown();
  }
  spot bitmap = makespot(105, classgraphic, Rect{10, 10, 30, 30});
};

TEST_F(PaintGraphic, WithColourOffDarkEntriesAreBlack) {
  // The two grays sit on either side of the limit: 32767 turns black, 32768 stays white. White
  // comes first so that the zero padding bytes point at it.
  const RGBColor entries[] = {{0xFFFF, 0xFFFF, 0xFFFF}, {32767, 32767, 32767}, {32768, 32768, 32768}};
  CTabHandle gray = NewColorTable(entries, 3);
  mainglobals.currentclut = gray;
  mainglobals.colourdrawing = 0;
  bitmap.rect = Rect{10, 10, 11, 12};
  bitmap.textfont = 1;  // eight-bit
  // One row of two one-byte pixels, padded to 4 bytes.
  bitmap.data = NewHandleClear(4);
  (*bitmap.data)[0] = 1;
  (*bitmap.data)[1] = 2;
  LowDrawPaintGrc(&bitmap, 3, 32);
  EXPECT_EQ(at(10, 10), kblack);
  EXPECT_EQ(at(11, 10), kwhite);
  // The standard table goes back in before the gray one is disposed, so currentclut does not point
  // at a freed table.
  mainglobals.currentclut = table;
  DisposeCTable(gray);
}

// A black ring two pixels wide round the 20 by 20 rectangle, one bit a pixel.
Handle ring() {
  // Twenty one-bit pixels need 3 bytes, rounded up to 4 for each row. The leftmost pixel is the
  // high bit: h 18 is byte 2, bit 0x20.
  Handle bits = NewHandleClear(4 * 20);
  for (int v = 0; v < 20; ++v)
    for (int h = 0; h < 20; ++h)
      if (v < 2 || v >= 18 || h < 2 || h >= 18) (*bits)[v * 4 + h / 8] |= char(0x80 >> (h % 8));
  return bits;
}

TEST_F(PaintGraphic, TheMaskInkWhitensTheInsideAndKeepsTheSurroundings) {
  for (int colour : {0, 1}) {
    makeworld(32);
    // On a white world the whitening could not be seen. Over red, the clear bits inside the ring
    // must turn white while the pixels beside the rectangle stay red.
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    const Rect all{0, 0, 150, 200};
    PaintRect(&all);
    ForeColor(blackColor);
    mainglobals.colourdrawing = SInt16(colour);
    bitmap.data = ring();
    bitmap.word54 = -1;
    LowDrawPaintGrc(&bitmap, 3, 32);
    EXPECT_EQ(at(10, 10), kblack) << colour;
    EXPECT_EQ(at(20, 20), kwhite) << colour;
    EXPECT_EQ(at(9, 20), 0xFF0000u) << colour;
    EXPECT_EQ(at(30, 20), 0xFF0000u) << colour;
    DisposeHandle(bitmap.data);
    // Cleared so that TearDown does not dispose the same handle again.
    bitmap.data = nullptr;
  }
}

TEST_F(PaintGraphic, AnEightBitBitmapInColourShowsItsTableColours) {
  bitmap.rect = Rect{10, 10, 12, 14};
  bitmap.textfont = 1;
  bitmap.data = NewHandleClear(8);
  std::memset(*bitmap.data, 35, 8);
  LowDrawPaintGrc(&bitmap, 3, 32);
  const RGBColor c = ColorOfIndex(table, 35);
  // Colour components have 16 bits; their high bytes are packed into the 0xRRGGBB form that at()
  // returns.
  EXPECT_EQ(at(13, 11), (UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | (c.blue >> 8));
}

TEST_F(PaintGraphic, BitsShorterThanTheirRowsDrawNothing) {
  struct Case {
    // One byte less than 20 rows of 4 bytes, one less than 20 rows of 20, and no bits at all.
    SInt16 depthflag;
    Size size;
  } const cases[] = {{0, 4 * 20 - 1}, {1, 20 * 20 - 1}, {0, 0}};
  for (const Case& c : cases) {
    bitmap.textfont = c.depthflag;
    bitmap.data = NewHandle(c.size);
    // Every bit is set, so even a partly drawn bitmap would leave ink.
    if (c.size) std::memset(*bitmap.data, 0xFF, size_t(c.size));
    LowDrawPaintGrc(&bitmap, 3, 32);
    EXPECT_EQ(inkoutside(Rect{0, 0, 0, 0}), 0) << c.size;
    DisposeHandle(bitmap.data);
    bitmap.data = nullptr;
  }
}

TEST_F(PaintGraphic, TheBitmapBeingPaintedIsFramedWithTheAnts) {
  bitmap.textfont = 1;
  bitmap.data = NewHandleClear(20 * 20);
  (*bitmap.data)[0] = char(255);  // black in the standard table
  Handle list = NewHandle(sizeof(spot));
  recordsof<spot>(list)[0] = bitmap;
  // drawbmap takes no argument: it finds the bitmap through this list and index, so both are set
  // before the call and reset before the list is disposed.
  mainglobals.paintspots = list;
  mainglobals.paintindex = 0;
  const UInt8 ants[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  std::memcpy(mainglobals.antspattern, ants, 8);
  drawbmap();
  EXPECT_EQ(at(10, 10), kblack);
  EXPECT_EQ(inkoutside(Rect{9, 9, 31, 31}), 0);
  // The ants pattern is half white, so the row is asked for some ink and not for a full line. It
  // lies at v 9, one pixel outside the bitmap.
  EXPECT_GT(inkinside(Rect{9, 9, 10, 31}), 0);  // the frame's top row
  mainglobals.paintindex = -1;
  mainglobals.paintspots = nullptr;
  DisposeHandle(list);
}

}  // namespace
