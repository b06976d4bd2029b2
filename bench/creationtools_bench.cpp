// The last step of every creation tool over a card of 1,000 rectangles in a shown window on Qt's
// offscreen platform: the new graphic appended on top, its area invalidated and the card redrawn
// there. The new object is removed again outside the timing.
#include <benchmark/benchmark.h>

#include "bench/benchwindow.h"
#include "platform/core/memory.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tools/creategraphics.h"
#include "tools/spotremoval.h"

namespace {

constexpr SInt16 kWidth = 1024, kHeight = 768;
constexpr int kObjects = 1000;

void BM_LastcreateOnACardOf1000(benchmark::State& state) {
  WindowRef window = openbenchwindow("creationtools_bench", kWidth, kHeight);
  mainglobals.lockmessages = 1;
  wind entry{};
  entry.window = window;
  entry.windowrecord = NewHandleClear(sizeof(windowobject));
  entry.backspots = NewHandle(0);
  entry.cardspots = benchrectangles(kObjects, 40, 20, 24, 25, 28);
  entry.tool = 203;
  addwind(&entry);
  mainglobals.current = entry;
  SetPort(GetWindowPort(window));
  const spot made = newgraphic(entry.cardspots, stylerectangle, Rect{300, 300, 400, 500});
  for (auto _ : state) {
    benchmark::DoNotOptimize(lastcreate(entry.cardspots, made));
    state.PauseTiming();
    squashutil(entry.cardspots, SInt16(kObjects));
    state.ResumeTiming();
  }
  dumpwind(window);
  for (Handle h : {entry.windowrecord, entry.backspots, entry.cardspots}) DisposeHandle(h);
  DisposeWindow(window);
  DisposeOffScreen();
}
BENCHMARK(BM_LastcreateOnACardOf1000)->Unit(benchmark::kMicrosecond);

}  // namespace
