// Masks from images: CalcMask, CalcCMask and SeedCFill.
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/masks.h"

#include "drawsupport.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// A black ring (frame) around a white hole, in the middle of a white area.
void drawRing() {
  const Rect ring{1, 2, 6, 8};
  FrameRect(&ring);
}

TEST(Masks, CalcMaskTakesShapesWithWhatTheyEnclose) {
  TestWorld source(1, 16, 7);
  drawRing();
  TestWorld mask(1, 16, 7);
  const PixMap& src = **GetGWorldPixMap(source.world());
  const PixMap& dst = **GetGWorldPixMap(mask.world());
  CalcMask(src.baseAddr, dst.baseAddr, src.rowBytes & kRowBytesMask, dst.rowBytes & kRowBytesMask, 7, 1);
  EXPECT_EQ(mask.rows(Rect{0, 0, 7, 10}), (Rows{"..........", "..######..", "..######..", "..######..",
                                                 "..######..", "..######..", ".........."}));
}

// The colour-search rule masks use: white is class 0, every other colour class 1.
Boolean whiteOrNot(RGBColor* rgb, long* position) {
  *position = rgb->red == 0xFFFF && rgb->green == 0xFFFF && rgb->blue == 0xFFFF ? 0 : 1;
  return true;
}

TEST(Masks, CalcCMaskKeepsEverythingButWhiteReachableFromTheEdge) {
  TestWorld source(8, 10, 7);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  drawRing();
  TestWorld mask(1, 10, 7);
  const Rect r{0, 0, 7, 10};
  const RGBColor black{0, 0, 0};
  CalcCMask(source.bits(), mask.bits(), &r, &r, &black, whiteOrNot, 0);
  EXPECT_EQ(mask.rows(r), (Rows{"..........", "..######..", "..######..", "..######..", "..######..",
                                "..######..", ".........."}));
}

TEST(Masks, SeedCFillSpreadsThroughTheSeedColourOnly) {
  TestWorld image(8, 10, 3);
  for (int h = 0; h < 10; ++h)
    for (int v = 0; v < 3; ++v) image.setPixel(h, v, 5);
  for (int v = 0; v < 3; ++v) image.setPixel(4, v, 9);  // a wall of another colour
  image.setPixel(6, 1, 6);                              // a single pixel of a near colour
  TestWorld mask(1, 10, 3);
  const Rect r{0, 0, 3, 10};
  SeedCFill(image.bits(), mask.bits(), &r, &r, 8, 0, nullptr, 0);
  EXPECT_EQ(mask.rows(r), (Rows{".....#####", ".....#.###", ".....#####"}));
  SeedCFill(image.bits(), mask.bits(), &r, &r, 4, 2, nullptr, 0);
  EXPECT_EQ(mask.rows(r), (Rows{"....#.....", "....#.....", "....#....."}));
}

}  // namespace
