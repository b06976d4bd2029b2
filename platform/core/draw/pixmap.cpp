// Pixel access over bitmaps and pixel maps: row layout, reading and writing one pixel, and the
// conversion between RGB colours and the pixel values of a depth.
#include "platform/core/draw/pixmap.h"

#include "platform/core/draw/colortable.h"

#include <cstring>

namespace {

// Reads and writes single pixels of a buffer and converts their values to and from RGB. ViewOf
// first flattens a bitmap or pixel map into a PixelView, settling depth, row size and colour table
// once, and the pixel and colour calls then work from that view. ReadPixel and WritePixel share
// one bit layout and the same half-open bounds test. The standard colour tables are the only state
// kept between calls.
bool inside(const Rect& r, int h, int v) { return h >= r.left && h < r.right && v >= r.top && v < r.bottom; }

// Standard tables are made once and kept for the run; they back views without a table.
CTabHandle standardTable(int depth) {
  static CTabHandle tables[9] = {};
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return nullptr;
  // A null result is not kept as an answer: the next view of that depth asks again.
  if (!tables[depth]) tables[depth] = GetCTable(SInt16(depth));
  return tables[depth];
}

}  // namespace

SInt16 PixelRowBytes(int depth, int width) {
  if (width <= 0) return 0;
  // 17 one-bit pixels take (17 + 15) / 16 = 2 words, so 4 bytes. Below, 5 pixels of 8 bits take
  // (40 + 31) / 32 = 2 long words, so 8 bytes.
  if (depth == 1) return SInt16((width + 15) / 16 * 2);
  const long bits = long(width) * depth;
  return SInt16((bits + 31) / 32 * 4);
}

bool IsPixMap(const BitMap* bits) { return bits && (UInt16(bits->rowBytes) & kPixMapFlag) != 0; }

PixelView ViewOf(const BitMap* bits) {
  PixelView view;
  // A null bitmap yields a view without a base, for which ReadPixel returns 0 and WritePixel does
  // nothing.
  if (!bits) return view;
  view.base = reinterpret_cast<UInt8*>(bits->baseAddr);
  view.rowBytes = bits->rowBytes & kRowBytesMask;
  view.bounds = bits->bounds;
  if (IsPixMap(bits)) {
    const auto* pm = static_cast<const PixMap*>(bits);
    view.depth = pm->pixelSize;
    // A table without entries counts as none, so that the standard table of the depth steps in
    // below.
    view.table = pm->pmTable && ColorTableCount(pm->pmTable) > 0 ? pm->pmTable : nullptr;
  }
  if (view.depth <= 8 && !view.table) view.table = standardTable(view.depth);
  return view;
}

UInt32 ReadPixel(const PixelView& view, int h, int v) {
  if (!view.base || !inside(view.bounds, h, v)) return 0;
  const int x = h - view.bounds.left;
  const UInt8* row = view.base + long(v - view.bounds.top) * view.rowBytes;
  switch (view.depth) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    // Pixel 5 sits in byte 1 with x & 3 = 1, so its two bits are shifted down by 4.
    case 2: return (row[x >> 2] >> (6 - 2 * (x & 3))) & 3u;
    case 4: return (row[x >> 1] >> (4 - 4 * (x & 1))) & 15u;
    case 8: return row[x];
    case 16: {
      UInt16 w;
      std::memcpy(&w, row + 2 * x, 2);
      return w & 0x7FFFu;
    }
    default: {
      UInt32 w;
      std::memcpy(&w, row + 4 * x, 4);
      // Drops the top byte, so callers get the colour alone.
      return w & 0xFFFFFFu;
    }
  }
}

void WritePixel(const PixelView& view, int h, int v, UInt32 value) {
  if (!view.base || !inside(view.bounds, h, v)) return;
  const int x = h - view.bounds.left;
  UInt8* row = view.base + long(v - view.bounds.top) * view.rowBytes;
  switch (view.depth) {
    case 1: {
      const UInt8 bit = UInt8(0x80 >> (x & 7));
      row[x >> 3] = UInt8(value & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
      break;
    }
    case 2: {
      const int shift = 6 - 2 * (x & 3);
      // Clears the pixel's two bits before setting them, which keeps the other three pixels of the
      // byte.
      row[x >> 2] = UInt8((row[x >> 2] & ~(3 << shift)) | ((value & 3) << shift));
      break;
    }
    case 4: {
      const int shift = 4 - 4 * (x & 1);
      row[x >> 1] = UInt8((row[x >> 1] & ~(15 << shift)) | ((value & 15) << shift));
      break;
    }
    case 8: row[x] = UInt8(value); break;
    case 16: {
      const UInt16 w = UInt16(value & 0x7FFF);
      std::memcpy(row + 2 * x, &w, 2);
      break;
    }
    default: {
      const UInt32 w = value & 0xFFFFFFu;
      std::memcpy(row + 4 * x, &w, 4);
      break;
    }
  }
}

UInt32 PixelFromRGB(const PixelView& view, const RGBColor& c) {
  switch (view.depth) {
    case 32: return (UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | UInt32(c.blue >> 8);
    // Keeps the top five bits of each channel: 0x8421 becomes 16, which RGBFromPixel widens back
    // to 0x8421.
    case 16: return (UInt32(c.red >> 11) << 10) | (UInt32(c.green >> 11) << 5) | UInt32(c.blue >> 11);
    default: return UInt32(NearestColorIndex(view.table, c)) & PixelMask(view.depth);
  }
}

RGBColor RGBFromPixel(const PixelView& view, UInt32 value) {
  switch (view.depth) {
    case 32:
      // Multiplying by 257 copies the byte into both halves, so 0x80 becomes 0x8080 and 0xFF
      // becomes 0xFFFF.
      return RGBColor{UInt16(((value >> 16) & 0xFF) * 257), UInt16(((value >> 8) & 0xFF) * 257),
                      UInt16((value & 0xFF) * 257)};
    case 16: {
      // Five bits widen to sixteen by repeating the bit pattern, so 31 becomes 0xFFFF.
      auto widen = [](UInt32 c5) { return UInt16((c5 << 11) | (c5 << 6) | (c5 << 1) | (c5 >> 4)); };
      return RGBColor{widen((value >> 10) & 31), widen((value >> 5) & 31), widen(value & 31)};
    }
    default: return ColorOfIndex(view.table, int(value));
  }
}
