// Pixel access over bitmaps and pixel maps: row layout, reading and writing one pixel, and the
// conversion between RGB colours and the pixel values of a depth.
#pragma once

#include "platform/core/draw/qdtypes.h"

// Row bytes of a pixel buffer: 1-bit rows in whole 16-bit words (the paint image layout),
// deeper rows in whole 32-bit words.
SInt16 PixelRowBytes(int depth, int width);

// A flat view of a bitmap or pixel map (a BitMap whose rowBytes lacks kPixMapFlag is 1-bit).
struct PixelView {
  UInt8* base = nullptr;
  int rowBytes = 0;
  Rect bounds{};
  int depth = 1;
  CTabHandle table = nullptr;  // indexed depths; null means the standard table of the depth
};
PixelView ViewOf(const BitMap* bits);
bool IsPixMap(const BitMap* bits);

// Raw values at local point (h, v); points outside the bounds read 0 and are not written.
UInt32 ReadPixel(const PixelView& view, int h, int v);
void WritePixel(const PixelView& view, int h, int v, UInt32 value);

// Colour <-> value for the view's depth: indexed depths take the nearest entry of the table.
UInt32 PixelFromRGB(const PixelView& view, const RGBColor& color);
RGBColor RGBFromPixel(const PixelView& view, UInt32 value);

// The largest pixel value of a depth (all bits set).
constexpr UInt32 PixelMask(int depth) {
  return depth == 32 ? 0xFFFFFFu : depth == 16 ? 0x7FFFu : (1u << depth) - 1u;
}
