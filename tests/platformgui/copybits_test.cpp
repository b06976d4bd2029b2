// CopyBits between depths, scaling, masks, CopyMask, CopyDeepMask, ScrollRect and tiled copies.
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/transfer.h"

#include "drawsupport.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

TEST(CopyBits, OneBitIntoEightBitMapsBlackAndWhiteThroughTheTable) {
  TestWorld source(1, 8, 1);
  for (int h : {0, 2, 5, 7}) source.setPixel(h, 0, 1);
  const Rect r{0, 0, 1, 8};
  {
    TestWorld target(8, 8, 1);
    CopyBits(source.bits(), target.bits(), &r, &r, srcCopy, nullptr);
    for (int h = 0; h < 8; ++h) EXPECT_EQ(target.pixel(h, 0), source.pixel(h, 0) ? 255u : 0u) << h;
  }
  // A table of its own: black at 7, white at 3, others coloured.
  std::vector<RGBColor> colors(8, RGBColor{0xFFFF, 0, 0});
  colors[7] = RGBColor{0, 0, 0};
  colors[3] = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  CTabHandle table = NewColorTable(colors.data(), int(colors.size()));
  TestWorld target(8, 8, 1, table);
  DisposeCTable(table);  // the world keeps its own copy
  CopyBits(source.bits(), target.bits(), &r, &r, srcCopy, nullptr);
  for (int h = 0; h < 8; ++h) EXPECT_EQ(target.pixel(h, 0), source.pixel(h, 0) ? 7u : 3u) << h;
}

TEST(CopyBits, OneBitMapsWithColouredTablesGiveTheirColoursWithAndWithoutAMask) {
  const std::vector<RGBColor> whitered{{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}};
  CTabHandle table = NewColorTable(whitered.data(), 2);
  TestWorld source(1, 4, 1, table);
  DisposeCTable(table);
  source.setPixel(0, 0, 1);
  source.setPixel(2, 0, 1);
  unsigned char maskBits[2] = {0xFF, 0};
  const BitMap mask{reinterpret_cast<Ptr>(maskBits), 2, Rect{0, 0, 1, 16}};
  const Rect r{0, 0, 1, 4};
  for (const bool masked : {false, true}) {
    TestWorld target(32, 4, 1);
    if (masked) CopyMask(source.bits(), &mask, target.bits(), &r, &r, &r);
    else CopyBits(source.bits(), target.bits(), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(target.pixel(0, 0), 0xFF0000u) << masked;
    EXPECT_EQ(target.pixel(1, 0), 0xFFFFFFu) << masked;
    EXPECT_EQ(target.pixel(2, 0), 0xFF0000u) << masked;
  }
}

TEST(CopyBits, DepthConversionsKeepColours) {
  TestWorld deep(32, 3, 1);
  deep.setPixel(0, 0, 0xFF0000);
  deep.setPixel(1, 0, 0x000000);
  deep.setPixel(2, 0, 0x0000FF);
  const Rect r{0, 0, 1, 3};
  TestWorld indexed(8, 3, 1);
  CopyBits(deep.bits(), indexed.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_EQ(indexed.pixel(1, 0), 255u);
  TestWorld back(32, 3, 1);
  CopyBits(indexed.bits(), back.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_EQ(back.pixel(0, 0), 0xFF0000u);  // pure red is in the standard table
  EXPECT_EQ(back.pixel(2, 0), 0x0000FFu);
  TestWorld mono(1, 3, 1);
  CopyBits(deep.bits(), mono.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_EQ(mono.pixel(1, 0), 1u);
  TestWorld high(16, 3, 1);
  CopyBits(deep.bits(), high.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_EQ(high.pixel(0, 0), 31u << 10);
}

TEST(CopyBits, ScalesByNearestPixel) {
  TestWorld source(1, 2, 2);
  source.setPixel(0, 0, 1);
  source.setPixel(1, 1, 1);
  TestWorld target(1, 6, 4);
  const Rect src{0, 0, 2, 2}, dst{0, 0, 4, 6};
  CopyBits(source.bits(), target.bits(), &src, &dst, srcCopy, nullptr);
  EXPECT_EQ(target.rows(dst), (Rows{"###...", "###...", "...###", "...###"}));
  TestWorld small(1, 1, 1);
  const Rect one{0, 0, 1, 1};
  CopyBits(target.bits(), small.bits(), &dst, &one, srcCopy, nullptr);
  EXPECT_EQ(small.pixel(0, 0), 1u);
}

// Whole rows into 32-bit maps take a path of their own: every pixel must come out as the
// transfer rules make it, scaled, partly outside the source, from 8-bit sources and from 1-bit
// ones in the boolean modes.
// Copies into 32-bit maps run whole rows; every mode, source depth, scaling and clipping gives
// what the per-pixel rules of transfer.h give.
TEST(CopyBits, RowCopiesIntoDeepMapsFollowThePixelRules) {
  const SInt16 modes[] = {srcCopy, srcOr,   srcXor,  srcBic,      notSrcCopy, notSrcOr, notSrcXor, notSrcBic,
                          blend,   addPin,  addOver, subPin,      transparent, addMax,  subOver,   adMin,
                          hilite,  patOr,   ditherCopy, grayishTextOr};
  // Source rectangles over a 16-pixel row copied into 16 pixels: whole, shrunk, stretched, and
  // reaching past either end of the source.
  const Rect sources[] = {Rect{0, 0, 1, 16}, Rect{0, 2, 1, 9}, Rect{0, 0, 1, 5}, Rect{0, -3, 1, 9},
                          Rect{0, -1, 1, 16}, Rect{0, 4, 1, 40}};
  const RGBColor red{0xFFFF, 0, 0}, teal{0, 0x8080, 0x8080}, black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  const RGBColor weight{0x4000, 0x8000, 0xC123}, hiliteColour{0x8080, 0x8080, 0xFFFF};
  const Rect dst{0, 0, 1, 16};
  for (const int srcDepth : {1, 8, 32})
    for (const bool coloured : {false, true})
      for (const bool clipped : {false, true})
        for (const Rect& srcRect : sources)
          for (const SInt16 mode : modes) {
            TestWorld source(srcDepth, 16, 1);
            for (int h = 0; h < 16; ++h) {
              // White (0, or all ones at 32 bits) among the values, for transparent and hilite.
              const UInt32 value = srcDepth == 1   ? UInt32(h % 3 == 0)
                                   : srcDepth == 8 ? UInt32(h % 5 == 0 ? 0 : h * 17)
                                   : h % 5 == 0    ? 0xFFFFFFu
                                                   : 0x9A3C00u + UInt32(h * 0x0F0B11);
              source.setPixel(h, 0, value);
            }
            TestWorld target(32, 16, 1);
            for (int h = 0; h < 16; ++h) target.setPixel(h, 0, 0x10F0E0u ^ UInt32(h * 0x110305));
            target.setPixel(3, 0, 0xFFFFFF);  // the back colour and the hilite colour, for hilite
            target.setPixel(7, 0, 0x8080FF);
            OpColor(&weight);
            HiliteColor(&hiliteColour);
            RGBForeColor(coloured ? &red : &black);
            RGBBackColor(coloured ? &teal : &white);
            RgnHandle mask = nullptr;
            if (clipped) {  // two spans, so a span can start inside the row
              mask = NewRgn();
              RgnHandle second = NewRgn();
              SetRectRgn(mask, 2, 0, 6, 1);
              SetRectRgn(second, 9, 0, 14, 1);
              UnionRgn(mask, second, mask);
              DisposeRgn(second);
            }
            std::vector<UInt32> before(16);
            for (int h = 0; h < 16; ++h) before[std::size_t(h)] = target.pixel(h, 0);
            const PixelView from = ViewOf(source.bits());
            const PixelView into = ViewOf(target.bits());
            const TransferColors colors = TransferColorsFor(into, CurrentPort());
            CopyBits(source.bits(), target.bits(), &srcRect, &dst, mode, mask);
            const int srcWidth = srcRect.right - srcRect.left;
            for (int h = 0; h < 16; ++h) {
              const int sx = srcRect.left + h * srcWidth / 16;
              const bool inside = !clipped || (h >= 2 && h < 6) || (h >= 9 && h < 14);
              UInt32 expected = before[std::size_t(h)];
              if (inside && sx >= 0 && sx < 16) {
                if (srcDepth == 1) {
                  expected = TransferInk(BaseMode(mode), source.pixel(sx, 0) != 0, expected, colors);
                } else {
                  const UInt32 value = PixelFromRGB(into, RGBFromPixel(from, source.pixel(sx, 0)));
                  expected = TransferValue(BaseMode(mode), value, expected, colors);
                }
              }
              ASSERT_EQ(target.pixel(h, 0), expected)
                  << "mode " << mode << " depth " << srcDepth << " coloured " << coloured << " clipped " << clipped
                  << " source " << srcRect.left << ".." << srcRect.right << " h " << h;
            }
            if (mask) DisposeRgn(mask);
          }
}

TEST(CopyBits, MaskRegionAndPortClipLimitTheCopy) {
  TestWorld source(8, 10, 10);
  const Rect all{0, 0, 10, 10};
  PaintRect(&all);
  TestWorld target(8, 10, 10);
  const Rect clip{0, 0, 10, 5};
  ClipRect(&clip);  // target is the current port: its clip applies
  RgnHandle mask = NewRgn();
  SetRectRgn(mask, 2, 2, 8, 8);
  CopyBits(source.bits(), target.bits(), &all, &all, srcCopy, mask);
  EXPECT_EQ(target.rows(all)[3], "..###.....");
  EXPECT_EQ(target.rows(all)[1], "..........");
  DisposeRgn(mask);
}

TEST(CopyBits, OverlappingCopyWithinOneWorld) {
  TestWorld world(32, 10, 1);
  for (int h = 0; h < 10; ++h) world.setPixel(h, 0, UInt32(h));
  const Rect src{0, 0, 1, 8}, dst{0, 2, 1, 10};
  CopyBits(world.bits(), world.bits(), &src, &dst, srcCopy, nullptr);
  for (int h = 2; h < 10; ++h) EXPECT_EQ(world.pixel(h, 0), UInt32(h - 2));
}

// A destination that is another map over the same pixels, a row further on: every row copied is
// the source as it was, whether the rows are moved whole or run through a mode's row loop.
TEST(CopyBits, CopyIntoAnotherMapOverTheSamePixels) {
  const RGBColor whole{0xFFFF, 0xFFFF, 0xFFFF};
  for (const SInt16 mode : {srcCopy, blend}) {
    TestWorld world(32, 10, 3);
    OpColor(&whole);  // the blend takes the source
    for (int v = 0; v < 3; ++v)
      for (int h = 0; h < 10; ++h) world.setPixel(h, v, UInt32(100 * v + h));
    PixMap below = **GetGWorldPixMap(world.world());
    below.baseAddr += below.rowBytes & kRowBytesMask;
    below.bounds.bottom = SInt16(below.bounds.bottom - 1);
    const Rect rows{0, 0, 2, 10};
    CopyBits(world.bits(), &below, &rows, &rows, mode, nullptr);
    for (int v = 1; v < 3; ++v)
      for (int h = 0; h < 10; ++h) ASSERT_EQ(world.pixel(h, v), UInt32(100 * (v - 1) + h)) << mode << " " << h << "," << v;
  }
}

// A tile laid side by side from the rectangle's corner, cut at its edges and at the port's clip,
// the same whether the tile matches the port's depth (rows copied) or must be converted.
TEST(CopyBits, TileBitsRepeatsTheTileAcrossTheRectangle) {
  for (const int depth : {32, 8}) {
    TestWorld tile(depth, 3, 2);
    tile.setPixel(0, 0, depth == 32 ? 0 : 255);  // black in either depth
    tile.setPixel(2, 1, depth == 32 ? 0 : 255);
    TestWorld target(32, 10, 5);
    const Rect clip{0, 0, 5, 9};
    ClipRect(&clip);
    const Rect from{0, 0, 2, 3}, to{1, 1, 5, 10};
    TileBits(tile.bits(), &from, &to);
    const Rect all{0, 0, 5, 10};
    const Rows expected{"..........", ".#..#..#..", "...#..#...", ".#..#..#..", "...#..#..."};
    EXPECT_EQ(target.rows(all), expected) << depth;
  }
  TestWorld target(32, 4, 1);
  const Rect empty{0, 0, 0, 0}, all{0, 0, 1, 4};
  TileBits(target.bits(), &empty, &all);  // an empty tile draws nothing
  EXPECT_EQ(target.rows(all)[0], "....");
}

TEST(CopyBits, CopyMaskCopiesWhereTheMaskIsSet) {
  TestWorld source(32, 4, 1);
  for (int h = 0; h < 4; ++h) source.setPixel(h, 0, 0x112233);
  unsigned char maskBits[2] = {0xA0, 0};
  const BitMap mask{reinterpret_cast<Ptr>(maskBits), 2, Rect{0, 0, 1, 16}};
  TestWorld target(32, 4, 1);
  const Rect r{0, 0, 1, 4};
  CopyMask(source.bits(), &mask, target.bits(), &r, &r, &r);
  EXPECT_EQ(target.pixel(0, 0), 0x112233u);
  EXPECT_EQ(target.pixel(1, 0), 0xFFFFFFu);
  EXPECT_EQ(target.pixel(2, 0), 0x112233u);
}

TEST(CopyBits, DeepMaskWeighsComponents) {
  TestWorld source(32, 3, 1);
  for (int h = 0; h < 3; ++h) source.setPixel(h, 0, 0x000000);
  TestWorld mask(32, 3, 1);
  mask.setPixel(0, 0, 0x000000);  // black: all source
  mask.setPixel(1, 0, 0xFFFFFF);  // white: all destination
  mask.setPixel(2, 0, 0x808080);  // about half
  TestWorld target(32, 3, 1);
  const Rect r{0, 0, 1, 3};
  CopyDeepMask(source.bits(), mask.bits(), target.bits(), &r, &r, &r, srcCopy, nullptr);
  EXPECT_EQ(target.pixel(0, 0), 0x000000u);
  EXPECT_EQ(target.pixel(1, 0), 0xFFFFFFu);
  const UInt32 mid = target.pixel(2, 0) & 0xFF;
  EXPECT_GT(mid, 0x70u);
  EXPECT_LT(mid, 0x90u);
}

TEST(CopyBits, ScrollRectMovesPixelsAndErasesTheVacatedPart) {
  TestWorld world(1, 8, 4);
  const Rect block{0, 0, 4, 2};
  PaintRect(&block);
  const Rect r{0, 0, 4, 8};
  RgnHandle update = NewRgn();
  ScrollRect(&r, 3, 0, update);
  EXPECT_EQ(world.rows(r), (Rows(4, "...##...")));
  Rect bounds;
  GetRegionBounds(update, &bounds);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.right, 3);
  EXPECT_EQ(bounds.bottom, 4);
  DisposeRgn(update);
}

TEST(CopyBits, GoesThroughThePortsBitsProcedure) {
  static int calls;  // the procedure is a plain function: it counts through a static
  calls = 0;
  TestWorld source(8, 2, 2);
  TestWorld target(8, 2, 2);
  CQDProcs procs;
  SetStdCProcs(&procs);
  procs.bitsProc = [](const BitMap* bits, const Rect* s, const Rect* d, SInt16 mode, RgnHandle mask) {
    ++calls;
    StdBits(bits, s, d, mode, mask);
  };
  SetPortGrafProcs(target.world(), &procs);
  const Rect r{0, 0, 2, 2};
  CopyBits(source.bits(), target.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
