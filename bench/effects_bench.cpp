// One 1024x768 frame of each built-in effect renderer, between two 32-bit worlds: each must stay
// well inside the 1/240-second frame period (about 4 ms).
#include "platform/gui/draw/gworld.h"
#include "platform/gui/effects/effectrenderers.h"

#include <benchmark/benchmark.h>

namespace {

// Times one effect renderer at a time as it combines two 32-bit source worlds into a third. Each
// registered case passes its effect code to BM_EffectFrame, which makes the worlds, fills in one
// frame description and looks up the renderer before the timed loop calls it. The rectangle runs
// top, left, bottom, right, so it is 768 high and 1024 wide.
constexpr Rect kBounds{0, 0, 768, 1024};

struct EffectWorlds {
  GWorldPtr a = nullptr, b = nullptr, dest = nullptr;
  EffectWorlds() {
    for (GWorldPtr* w : {&a, &b, &dest}) NewGWorld(w, 32, &kBounds, nullptr, nullptr, 0);
  }
  ~EffectWorlds() {
    for (GWorldPtr w : {a, b, dest}) DisposeGWorld(w);
  }
};

void BM_EffectFrame(benchmark::State& state, OSType what) {
  EffectWorlds worlds;
  const AtomList params;
  EffectFrame frame;
  // The frame refers to the worlds' own pixel maps, so the worlds must outlive the loop.
  frame.a = *GetGWorldPixMap(worlds.a);
  frame.b = *GetGWorldPixMap(worlds.b);
  frame.dest = *GetGWorldPixMap(worlds.dest);
  frame.rect = kBounds;
  frame.count = 42;
  frame.params = &params;
  const EffectRenderer render = FindEffectRenderer(what);
  for (auto _ : state) {
    frame.frame = 1 + SInt32(state.iterations() % 42);  // a different frame each time
    benchmark::DoNotOptimize(render(frame));
  }
  // Items are pixels: 1024 * 768 = 786,432 for each iteration.
  state.SetItemsProcessed(state.iterations() * long(kBounds.right) * kBounds.bottom);
}
BENCHMARK_CAPTURE(BM_EffectFrame, crossfade, fourcc("dslv"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EffectFrame, wipe, fourcc("smpt"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EffectFrame, push, fourcc("push"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EffectFrame, slide, fourcc("slid"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EffectFrame, iris, fourcc("iris"))->Unit(benchmark::kMillisecond);

}  // namespace
