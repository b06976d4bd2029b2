// The object tools over a card of 500 rectangles in a shown window on Qt's offscreen platform: a
// pointer click on the lowest object (every knob and every object above it tested first, the
// selection redrawn) and a drag of all 500 selected objects (their outlines drawn, moved and the
// card redrawn). Messages are locked: only the tools' own work is timed.
#include <benchmark/benchmark.h>

#include "bench/benchwindow.h"
#include "platform/core/memory.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/knobs.h"
#include "render/offscreen.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tools/selection.h"
#include "tools/objecttracking.h"
#include "tools/simulatedmouse.h"
#include "tools/tooldispatch.h"

namespace {

constexpr SInt16 kWidth = 1024, kHeight = 768;
constexpr int kObjects = 500;

struct BenchCard {
  WindowRef window = nullptr;
  wind entry{};
  BenchCard() {
    window = openbenchwindow("objecttools_bench", kWidth, kHeight);
    mainglobals.lockmessages = 1;
    mainglobals.lockcursor = 1;
    entry.window = window;
    entry.windowrecord = NewHandleClear(sizeof(windowobject));
    entry.backspots = NewHandle(0);
    entry.cardspots = benchrectangles(kObjects, 25, 34, 30, 40, 36);
    entry.tool = toolpointer;
    addwind(&entry);
    mainglobals.current = entry;
    SetPort(GetWindowPort(window));
  }
  ~BenchCard() {
    dumpwind(window);
    for (Handle h : {entry.windowrecord, entry.backspots, entry.cardspots}) DisposeHandle(h);
    DisposeWindow(window);
    DisposeOffScreen();
  }
};

void BM_SelectTheLowestOf500(benchmark::State& state) {
  BenchCard card;
  const Rect lowest = recordsof<spot>(card.entry.cardspots)[0].rect;
  const Point pt{SInt16(lowest.top + 5), SInt16(lowest.left + 5)};
  for (auto _ : state) {
    startmouse(senderclick, pt, pt);
    benchmark::DoNotOptimize(selectspot(card.entry.cardspots, pt));
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SelectTheLowestOf500)->Unit(benchmark::kMicrosecond);

void BM_DragAll500(benchmark::State& state) {
  BenchCard card;
  hilitespot(card.entry.cardspots, hiliteselectall, 0);
  const Point from{20, 20};
  SInt16 step = 1;
  for (auto _ : state) {
    const Point to{SInt16(from.v + step), SInt16(from.h + step)};
    startmouse(senderdrag, from, to);
    benchmark::DoNotOptimize(dragspot(card.entry.cardspots, 0, from));
    step = SInt16(-step);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DragAll500)->Unit(benchmark::kMillisecond);

}  // namespace
