// Masks computed from images: CalcMask over 1-bit rows, and the colour forms CalcCMask and
// SeedCFill, which write a 1-bit mask world.
#include "platform/gui/draw/masks.h"

#include "platform/core/draw/pixmap.h"

#include <vector>

namespace {

// Class of every pixel of an area, row by row.
struct Classes {
  int width = 0, height = 0;
  std::vector<long> cls;
  long at(int x, int y) const { return cls[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

long classOf(RGBColor rgb, ColorSearchProcPtr matchProc) {
  long position = 0;
  if (matchProc && matchProc(&rgb, &position)) return position;
  // Exact colour: the three components make the class, above any number a procedure gives.
  return (1L << 48) | (long(rgb.red) << 32) | (long(rgb.green) << 16) | long(rgb.blue);
}

Classes classify(const BitMap* srcBits, const Rect& srcRect, ColorSearchProcPtr matchProc) {
  const PixelView view = ViewOf(srcBits);
  Classes c;
  c.width = srcRect.right - srcRect.left;
  c.height = srcRect.bottom - srcRect.top;
  if (c.width <= 0 || c.height <= 0) return Classes{};
  c.cls.resize(std::size_t(c.width) * std::size_t(c.height));
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      c.cls[std::size_t(y) * std::size_t(c.width) + std::size_t(x)] =
          classOf(RGBFromPixel(view, ReadPixel(view, srcRect.left + x, srcRect.top + y)), matchProc);
  return c;
}

// Marks the pixels for which passable() holds that connect to the given start pixels.
template <typename Passable>
std::vector<bool> flood(int width, int height, std::vector<std::pair<int, int>> starts, Passable passable) {
  std::vector<bool> reached(std::size_t(width) * std::size_t(height), false);
  std::vector<std::pair<int, int>> stack;
  for (const auto& s : starts) stack.push_back(s);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
    if (reached[i] || !passable(x, y)) continue;
    reached[i] = true;
    stack.push_back({x + 1, y});
    stack.push_back({x - 1, y});
    stack.push_back({x, y + 1});
    stack.push_back({x, y - 1});
  }
  return reached;
}

std::vector<std::pair<int, int>> edgePixels(int width, int height) {
  std::vector<std::pair<int, int>> out;
  for (int x = 0; x < width; ++x) {
    out.push_back({x, 0});
    out.push_back({x, height - 1});
  }
  for (int y = 0; y < height; ++y) {
    out.push_back({0, y});
    out.push_back({width - 1, y});
  }
  return out;
}

void writeMask(const BitMap* dstBits, const Rect& dstRect, int width, int height, const std::vector<bool>& set) {
  const PixelView dst = ViewOf(dstBits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      WritePixel(dst, dstRect.left + x, dstRect.top + y,
                 set[std::size_t(y) * std::size_t(width) + std::size_t(x)] ? 1u : 0u);
}

bool sameSize(const Rect& a, const Rect& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

}  // namespace

void CalcMask(const void* srcPtr, void* dstPtr, SInt16 srcRow, SInt16 dstRow, SInt16 height, SInt16 words) {
  if (!srcPtr || !dstPtr || height <= 0 || words <= 0) return;
  const int width = words * 16;
  const auto* src = static_cast<const UInt8*>(srcPtr);
  auto bit = [&](int x, int y) { return (src[long(y) * srcRow + x / 8] >> (7 - x % 8)) & 1; };
  const std::vector<bool> outside = flood(width, height, edgePixels(width, height),
                                          [&](int x, int y) { return bit(x, y) == 0; });
  auto* dst = static_cast<UInt8*>(dstPtr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      UInt8& byte = dst[long(y) * dstRow + x / 8];
      const UInt8 mask = UInt8(0x80 >> (x % 8));
      byte = outside[std::size_t(y) * std::size_t(width) + std::size_t(x)] ? UInt8(byte & ~mask) : UInt8(byte | mask);
    }
}

void CalcCMask(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect,
               const RGBColor* seedRGB, ColorSearchProcPtr matchProc, long) {
  if (!srcBits || !dstBits || !srcRect || !dstRect || !seedRGB || !sameSize(*srcRect, *dstRect)) return;
  const Classes c = classify(srcBits, *srcRect, matchProc);
  if (c.cls.empty()) return;
  const long seed = classOf(*seedRGB, matchProc);
  const std::vector<bool> outside =
      flood(c.width, c.height, edgePixels(c.width, c.height), [&](int x, int y) { return c.at(x, y) != seed; });
  std::vector<bool> set(outside.size());
  for (std::size_t i = 0; i < set.size(); ++i) set[i] = !outside[i];
  writeMask(dstBits, *dstRect, c.width, c.height, set);
}

void SeedCFill(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, SInt16 seedH,
               SInt16 seedV, ColorSearchProcPtr matchProc, long) {
  if (!srcBits || !dstBits || !srcRect || !dstRect || !sameSize(*srcRect, *dstRect)) return;
  const Classes c = classify(srcBits, *srcRect, matchProc);
  if (c.cls.empty()) return;
  const int sx = seedH - srcRect->left, sy = seedV - srcRect->top;
  std::vector<bool> set(c.cls.size(), false);
  if (sx >= 0 && sy >= 0 && sx < c.width && sy < c.height) {
    const long seed = c.at(sx, sy);
    set = flood(c.width, c.height, {{sx, sy}}, [&](int x, int y) { return c.at(x, y) == seed; });
  }
  writeMask(dstBits, *dstRect, c.width, c.height, set);
}
