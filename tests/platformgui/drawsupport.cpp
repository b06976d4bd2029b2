// Test helpers for the drawing layer: a world made current for one test, and pixels as text.
#include "drawsupport.h"

#include "platform/core/draw/pixmap.h"

#include <gtest/gtest.h>

#include <cstdlib>

TestWorld::TestWorld(int depth, int width, int height, CTabHandle table) {
  GetPort(&saved_);
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  EXPECT_EQ(NewGWorld(&world_, SInt16(depth), &bounds, table, nullptr, 0), noErr);
  SetGWorld(world_, nullptr);
}

TestWorld::~TestWorld() {
  DisposeGWorld(world_);
  SetPort(saved_);
}

const BitMap* TestWorld::bits() const { return GetPortBitMapForCopyBits(world_); }

UInt32 TestWorld::pixel(int h, int v) const { return ReadPixel(ViewOf(bits()), h, v); }

void TestWorld::setPixel(int h, int v, UInt32 value) { WritePixel(ViewOf(bits()), h, v, value); }

std::vector<UInt8> TestWorld::snapshot() const {
  const PixelView view = ViewOf(bits());
  const auto* base = view.base;
  return std::vector<UInt8>(base, base + long(view.rowBytes) * (view.bounds.bottom - view.bounds.top));
}

std::vector<std::string> TestWorld::rows(const Rect& r) const {
  const PixelView view = ViewOf(bits());
  const UInt32 white = PixelFromRGB(view, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  std::vector<std::string> out;
  for (int v = r.top; v < r.bottom; ++v) {
    std::string row;
    for (int h = r.left; h < r.right; ++h) row += ReadPixel(view, h, v) == white ? '.' : '#';
    out.push_back(row);
  }
  return out;
}

