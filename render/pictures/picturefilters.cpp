// Running a picture object's filter list over its cached bits, and the one-source filters.
#include "render/pictures/picturefilters.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/pixmap.h"
#include "platform/gui/draw/region.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/pictinfo.h"
#include "store/objectrecords.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct Kernel {
  OSType code;
  std::array<int, 9> weights;
  int divisor;
  int bias;  // added to every channel, 0-255
};

constexpr std::array<Kernel, 4> kKernels{{
    {fourcc("blur"), {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0},
    {fourcc("edge"), {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0},
    {fourcc("embs"), {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 128},
    {fourcc("shrp"), {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0},
}};

void convolve(const Kernel& k, PixMap* bits, const Rect& rect) {
  const PixelView view = ViewOf(bits);
  Rect r;
  SectRect(&rect, &view.bounds, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  std::vector<RGBColor> source(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) source[std::size_t(y * w + x)] = RGBFromPixel(view, ReadPixel(view, r.left + x, r.top + y));
  auto at = [&](int x, int y) -> const RGBColor& {
    return source[std::size_t(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0};
      for (int i = 0; i < 9; ++i) {
        const RGBColor& c = at(x + i % 3 - 1, y + i / 3 - 1);
        sum[0] += k.weights[std::size_t(i)] * (c.red >> 8);
        sum[1] += k.weights[std::size_t(i)] * (c.green >> 8);
        sum[2] += k.weights[std::size_t(i)] * (c.blue >> 8);
      }
      auto channel = [&](int v) { return UInt16(std::clamp(v / k.divisor + k.bias, 0, 255) * 257); };
      WritePixel(view, r.left + x, r.top + y, PixelFromRGB(view, RGBColor{channel(sum[0]), channel(sum[1]), channel(sum[2])}));
    }
}

}  // namespace

bool applypicturefilter(OSType effect, PixMap* bits, const Rect& rect) {
  for (const Kernel& k : kKernels)
    if (k.code == effect) {
      convolve(k, bits, rect);
      return true;
    }
  return false;
}

void runfilters(spot* s, PixMap* bits, const Rect& rect) {
  Handle list = s ? GetPictFilterHandle(s->alts) : nullptr;
  for (SInt16 i = 0; list && i < filtercount(list);) {
    Handle entry = getfilterbyidx(i, list);
    if (!entry) {
      ++i;
      continue;
    }
    OSType effect;
    UInt8 reserved;
    SInt16 enabled;
    Str255 name;
    SInt32 length;
    Handle data = nullptr;
    const short ok = unFlattenFilterInfo(entry, &effect, &reserved, &enabled, name, &length, &data);
    DisposeHandle(entry);
    if (!ok) {
      killfilterbyidx(list, i);  // the next entry moves into place i
      continue;
    }
    if (enabled && effect != 0) applypicturefilter(effect, bits, rect);
    DisposeHandle(data);
    ++i;
  }
}
