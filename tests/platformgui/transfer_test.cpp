// Transfer modes: pattern modes at every depth and the arithmetic of source modes on pixels.
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"

#include "drawsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Transfer, PatXorTwiceRestoresEveryDepth) {
  for (int depth : {1, 8, 16, 32}) {
    TestWorld world(depth, 40, 30);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    const Rect oval{3, 3, 27, 37};
    PaintOval(&oval);
    const std::vector<UInt8> before = world.snapshot();
    PenMode(patXor);
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    const Rect r{5, 2, 25, 30};
    PaintRect(&r);
    EXPECT_NE(world.snapshot(), before) << depth;
    PaintRect(&r);
    EXPECT_EQ(world.snapshot(), before) << depth;
  }
}

TEST(Transfer, PatternModesOnOneBitPixels) {
  // Destination row 1100, pattern row 1010 (gray's first row), per mode.
  struct Case {
    SInt16 mode;
    const char* result;
  };
  const Case cases[] = {
      {patCopy, "#.#."},    {patOr, "###."},    {patXor, ".##."},    {patBic, ".#.."},
      {notPatCopy, ".#.#"}, {notPatOr, "##.#"}, {notPatXor, "#..#"}, {notPatBic, "#..."},
  };
  for (const Case& c : cases) {
    TestWorld world(1, 4, 1);
    world.setPixel(0, 0, 1);
    world.setPixel(1, 0, 1);
    PenMode(c.mode);
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    const Rect r{0, 0, 1, 4};
    PaintRect(&r);
    EXPECT_EQ(world.rows(r)[0], c.result) << "mode " << c.mode;
  }
}

// Copies one 32-bit pixel src onto dst with a mode and answers the result.
UInt32 combine32(UInt32 src, UInt32 dst, SInt16 mode, const RGBColor* op = nullptr) {
  TestWorld source(32, 1, 1);
  source.setPixel(0, 0, src);
  TestWorld target(32, 1, 1);
  target.setPixel(0, 0, dst);
  if (op) OpColor(op);
  const Rect r{0, 0, 1, 1};
  CopyBits(source.bits(), target.bits(), &r, &r, mode, nullptr);
  return target.pixel(0, 0);
}

TEST(Transfer, SourceModesOn32BitPixels) {
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, half{0x8000, 0x8000, 0x8000}, weight{0x7FFF, 0x7FFF, 0x7FFF};
  struct Case {
    SInt16 mode;
    UInt32 src, dst;
    const RGBColor* op;
    UInt32 expected;
  };
  const Case cases[] = {
      {srcCopy, 0x123456, 0xABCDEF, nullptr, 0x123456},
      {srcBic, 0x000000, 0x123456, nullptr, 0xFFFFFF},   // black source clears to white
      {srcBic, 0xFFFFFF, 0x123456, nullptr, 0x123456},   // white source leaves it
      {srcBic, 0x0F0F0F, 0x102030, nullptr, 0xF0F0F0},   // dst OR NOT src
      {srcOr, 0x0F0FFF, 0x3F30F0, nullptr, 0x0F00F0},    // dst AND src: darker
      {srcXor, 0x000000, 0x123456, nullptr, 0xEDCBA9},   // black source inverts
      {notSrcCopy, 0x123456, 0x000000, nullptr, 0xEDCBA9},
      {addPin, 0x102030, 0x010203, &white, 0x112233},
      {addPin, 0x808080, 0x909090, &white, 0xFFFFFF},
      {addPin, 0x102030, 0x707070, &half, 0x808080},     // limited by the op colour
      {addOver, 0x808080, 0x909090, nullptr, 0x101010},  // wraps
      {subPin, 0x101010, 0x050505, nullptr, 0x000000},
      {subOver, 0x101010, 0x050505, nullptr, 0xF5F5F5},
      {addMax, 0x10F010, 0x801080, nullptr, 0x80F080},
      {adMin, 0x10F010, 0x801080, nullptr, 0x101010},
      {blend, 0xFF0000, 0x0000FF, &weight, 0x7F007F},    // (s*w + d*(65535-w)) / 65535
      {blend, 0xFFFFFF, 0x000000, &white, 0xFFFFFF},
      {transparent, 0xFFFFFF, 0x123456, nullptr, 0x123456},  // back colour is see-through
      {transparent, 0x00FF00, 0x123456, nullptr, 0x00FF00},
  };
  for (const Case& c : cases)
    EXPECT_EQ(combine32(c.src, c.dst, c.mode, c.op), c.expected)
        << "mode " << c.mode << " src " << std::hex << c.src << " dst " << c.dst;
}

TEST(Transfer, ArithmeticOn16BitPixelsUsesFiveBitComponents) {
  TestWorld source(16, 1, 1);
  source.setPixel(0, 0, (20u << 10) | (1u << 5) | 31u);
  TestWorld target(16, 1, 1);
  target.setPixel(0, 0, (20u << 10) | (2u << 5) | 31u);
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  OpColor(&white);
  const Rect r{0, 0, 1, 1};
  CopyBits(source.bits(), target.bits(), &r, &r, addPin, nullptr);
  EXPECT_EQ(target.pixel(0, 0), (31u << 10) | (3u << 5) | 31u);
  CopyBits(source.bits(), target.bits(), &r, &r, addOver, nullptr);
  EXPECT_EQ(target.pixel(0, 0), (19u << 10) | (4u << 5) | 30u);
}

TEST(Transfer, ArithmeticOnIndexedPixelsMapsToTheNearestEntry) {
  TestWorld world(8, 4, 1);
  // Standard 8-bit table: 0 white, 255 black; blending white and black at half gives a mid gray.
  world.setPixel(0, 0, 255);
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, weight{0x8000, 0x8000, 0x8000};
  RGBForeColor(&white);
  OpColor(&weight);
  PenMode(blend);
  const Rect r{0, 0, 1, 1};
  PaintRect(&r);
  const UInt32 index = world.pixel(0, 0);
  EXPECT_NE(index, 0u);
  EXPECT_NE(index, 255u);
  EXPECT_EQ(world.pixel(1, 0), 0u);  // outside the rectangle
}

TEST(Transfer, ColouredPatternsUseForeAndBackColours) {
  TestWorld world(32, 8, 1);
  const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
  RGBForeColor(&red);
  RGBBackColor(&blue);
  Pattern gray;
  const Rect r{0, 0, 1, 8};
  FillRect(&r, GetQDGlobalsGray(&gray));
  EXPECT_EQ(world.pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(world.pixel(1, 0), 0x0000FFu);
  PenMode(patOr);
  Pattern black;
  PenPat(GetQDGlobalsBlack(&black));
  const RGBColor green{0, 0xFFFF, 0};
  RGBForeColor(&green);
  PaintRect(&r);
  EXPECT_EQ(world.pixel(1, 0), 0x00FF00u);
}

TEST(Transfer, HiliteSwapsBackAndHiliteColours) {
  TestWorld world(32, 2, 1);
  const RGBColor hiliteColor{0, 0xFFFF, 0xFFFF};
  HiliteColor(&hiliteColor);
  world.setPixel(1, 0, 0x123456);
  PenMode(hilite);
  const Rect r{0, 0, 1, 2};
  PaintRect(&r);
  EXPECT_EQ(world.pixel(0, 0), 0x00FFFFu);
  EXPECT_EQ(world.pixel(1, 0), 0x123456u);
  PaintRect(&r);
  EXPECT_EQ(world.pixel(0, 0), 0xFFFFFFu);
}

}  // namespace
