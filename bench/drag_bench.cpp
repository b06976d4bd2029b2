// Drag tracking over a card window: 1,000 steps of another program's picture drag moving over 200
// objects, each step through the window's drag event, the tracking handler, the target search
// and the hilite.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QMimeData>

#include <vector>

#include "bench/benchwindow.h"
#include "exchange/drag/dragstate.h"
#include "exchange/drag/dragtracking.h"
#include "platform/core/memory.h"
#include "platform/gui/dragevents.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"

namespace {

constexpr int kObjects = 200, kSteps = 1000;
constexpr SInt16 kWidth = 400, kHeight = 400;

// Rectangles, ovals, round rectangles and arcs that take drops, on a 20 by 10 grid.
Handle cardspots() {
  const SInt16 styles[] = {100, 102, 101, 107};
  Handle list = NewHandleClear(Size(kObjects) * Size(sizeof(spot)));
  for (int i = 0; i < kObjects; ++i) {
    spot& s = reinterpret_cast<spot*>(*list)[i];
    s.type = styles[i % 4];
    s.spotclass = classgraphic;
    s.flags = 0x1 | 0x20000;
    const SInt16 top = SInt16((i / 20) * 40), left = SInt16((i % 20) * 20);
    s.rect = Rect{top, left, SInt16(top + 30), SInt16(left + 18)};
    s.word78 = UInt32(UInt16(top + 30)) << 16 | UInt16(left + 18);
    s.word74 = top;
    s.word76 = left;
    s.penwidth = s.penheight = 1;
    s.textfont = SInt16(i % 2 ? 300 : 0);
    s.textsize = 90;
  }
  return list;
}

void BM_TrackingSteps(benchmark::State& state) {
  WindowRef window = openbenchwindow("drag_bench", kWidth, kHeight);
  wind entry{};
  entry.window = window;
  entry.cardspots = cardspots();
  entry.tool = toolbrowse;
  addwind(&entry);
  mainglobals.allowautoflavors = 1;
  InstallTrackingHandler(MyDefaultTrackingHandler, nullptr, &mainglobals);
  QMimeData data;
  data.setData(QStringLiteral("image/png"), QByteArray("not decoded while tracking"));
  std::vector<DragRouteStep> steps;
  for (int i = 0; i < kSteps; ++i)
    steps.push_back({Point{SInt16(45 + (i * 7) % (kHeight - 10)), SInt16(5 + (i * 13) % (kWidth - 10))}, 0});
  for (auto _ : state) benchmark::DoNotOptimize(PlayDragEvents(data, steps, false));
  state.SetItemsProcessed(state.iterations() * kSteps);
  RemoveTrackingHandler(MyDefaultTrackingHandler, nullptr);
  dumpwind(window);
  DisposeHandle(entry.cardspots);
  DisposeWindow(window);
  DisposeOffScreen();
}
BENCHMARK(BM_TrackingSteps)->Unit(benchmark::kMillisecond);

}  // namespace
