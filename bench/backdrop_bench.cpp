// Drawing a repeated backdrop over a 1024 by 768 desktop (Qt's offscreen platform with one screen
// of that size): tiles of 1 by 1 and of 100 by 80 pixels, each one pass of the backdrop's handler.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/benchwindow.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windows.h"
#include "properties/backdrop.h"

namespace {

struct BenchBackdrop {
  WindowRef window = nullptr;
  BenchBackdrop() {
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KV_BENCH_DESKTOP, 1);
    window = openbenchwindow("backdrop_bench", 1024, 768);
  }
};

BenchBackdrop& bench() {
  static BenchBackdrop b;
  return b;
}

// A picture world of the tile's size, half of it black, as the backdrop record of the window.
GWorldPtr settile(WindowRef window, SInt16 width, SInt16 height) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, height, width};
  NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
  GrafPtr saved = CurrentPort();
  SetPort(world);
  EraseRect(&bounds);
  const Rect half{0, 0, height, SInt16((width + 1) / 2)};
  PaintRect(&half);
  SetPort(saved);
  backdroprecord record{};
  record.kinds = kBackdropPicture;
  record.placement = kPlaceRepeat;
  record.picture = world;
  SetWindowProperty(window, kBackdropOwner, kBackdropTag, sizeof record, &record);
  return world;
}

void BM_RepeatedBackdrop(benchmark::State& state) {
  WindowRef window = bench().window;
  GWorldPtr world = settile(window, SInt16(state.range(0)), SInt16(state.range(1)));
  EventRef event = NewInputEvent(kEventClassWindow, kEventWindowDrawContent);
  SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
  for (auto _ : state) benchmark::DoNotOptimize(drawbackdrop(nullptr, event, nullptr));
  ReleaseInputEvent(event);
  RemoveWindowProperty(window, kBackdropOwner, kBackdropTag);
  DisposeGWorld(world);
}
BENCHMARK(BM_RepeatedBackdrop)->Args({1, 1})->Args({100, 80})->Unit(benchmark::kMillisecond);

}  // namespace
