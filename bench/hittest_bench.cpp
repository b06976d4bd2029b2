// The search for the object under the mouse: every spot of a 1000-object card hit-tested at one
// point, topmost first, as the mouse-moved step does.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/memory.h"
#include "render/hittest.h"
#include "render/spotfields.h"
#include "shell/globals.h"

namespace {

constexpr int kObjects = 1000;

// Rectangles, ovals, round rectangles, buttons and fields, filled and framed, on a 40 by 25 grid.
Handle cardspots() {
  const SInt16 styles[] = {stylerectangle, styleoval, styleroundrect, stylerectbutton, styletextfield};
  const SInt16 classes[] = {classgraphic, classgraphic, classgraphic, classbutton, classfield};
  Handle list = NewHandleClear(Size(kObjects) * Size(sizeof(spot)));
  for (int i = 0; i < kObjects; ++i) {
    spot& s = recordsof<spot>(list)[i];
    s.type = styles[i % 5];
    s.spotclass = classes[i % 5];
    s.flags = spotflagvisible;
    const SInt16 top = SInt16((i / 40) * 20), left = SInt16((i % 40) * 20);
    s.rect = Rect{top, left, SInt16(top + 30), SInt16(left + 30)};
    s.display[3] = 1;
    s.display[1] = i % 2;
    s.penwidth = s.penheight = 1;
    s.textfont = s.textsize = 8;
  }
  return list;
}

void BM_ObjectUnderTheMouse(benchmark::State& state) {
  mainglobals.current.tool = toolbrowse;
  Handle list = cardspots();
  const Point pt{SInt16(state.range(0)), SInt16(state.range(0))};
  for (auto _ : state) {
    SInt16 found = -1;
    for (SInt16 i = kObjects - 1; i >= 0 && found < 0; --i)
      if (ptinspot(list, i, pt)) found = i;
    benchmark::DoNotOptimize(found);
  }
  DisposeHandle(list);
}
// A point near the top (most objects tested before the hit) and one outside every object.
BENCHMARK(BM_ObjectUnderTheMouse)->Arg(5)->Arg(900);

}  // namespace
