// The outline of a custom window frame cooked from its background: 50 frame graphics (rectangles,
// ovals, round rectangles and polygons, every fifth a hole) and a 200 by 200 one-bit bitmap, as
// every region question of the window system cooks it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "render/spotfields.h"
#include "shell/customframes.h"
#include "store/objectrecords.h"

namespace {

constexpr int kGraphics = 50;

Handle framespots() {
  Handle list = NewHandleClear(Size(kGraphics + 1) * Size(sizeof(spot)));
  const SInt16 styles[] = {stylerectangle, styleoval, styleroundrect, stylepolygon};
  for (int i = 0; i < kGraphics; ++i) {
    spot& s = recordsof<spot>(list)[i];
    s.type = styles[i % 4];
    s.spotclass = classgraphic;
    const SInt16 top = SInt16((i / 10) * 40), left = SInt16((i % 10) * 40);
    s.rect = Rect{top, left, SInt16(top + 60), SInt16(left + 60)};
    s.textfont = s.textsize = 16;  // round rectangles' corners
    const std::string name = i % 5 == 4 ? "knockoutRgn" : "structureRgn";
    PtrToHand(name.data(), &s.name, Size(name.size()));
    if (s.type == stylepolygon) {
      const SInt16 poly[] = {22, top, left, SInt16(top + 60), SInt16(left + 60), top, left,
                             SInt16(top + 60), SInt16(left + 30), top, SInt16(left + 60)};
      PtrToHand(poly, &s.data, sizeof poly);
    }
  }
  spot& bitmap = recordsof<spot>(list)[kGraphics];
  bitmap.type = 105;
  bitmap.spotclass = classgraphic;
  bitmap.rect = Rect{0, 0, 200, 200};
  PtrToHand("structureRgn", &bitmap.name, 12);
  bitmap.data = NewHandleClear(26 * 200);  // rows of whole 16-bit words
  for (int v = 0; v < 200; ++v)
    for (int b = 0; b < 25; ++b) (*bitmap.data)[v * 26 + b] = char(v % 2 ? 0xF0 : 0x3C);
  return list;
}

void CookFrameOutline(benchmark::State& state) {
  Handle spots = framespots();
  RgnHandle region = NewRgn();
  Str255 name;
  SetPascal(name, "structureRgn");
  for (auto _ : state) {
    CookRegions(name, spots, nullptr, region, 0);
    benchmark::DoNotOptimize(**region);
  }
  DisposeRgn(region);
}
BENCHMARK(CookFrameOutline);

}  // namespace
