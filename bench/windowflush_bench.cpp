// Flushing a buffered window port to the screen: a 1024 x 768 port whole, and a 100 x 100 region
// of it, each with the repaint it asks for, on Qt's offscreen platform.
#include "platform/gui/application.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// A shown 1024 x 768 window for one benchmark.
struct BenchWindow {
  WindowRef window = nullptr;
  BenchWindow() {
    static int argc = 1;
    static char name[] = "windowflush_bench";
    static char* argv[] = {name, nullptr};
    startgui(argc, argv, true);
    WindowDefSpec def{kWindowDefProcID, {}};
    def.u.procID = kWindowDocumentProc;
    const Rect bounds{0, 0, 768, 1024};
    CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window);
    ShowWindow(window);
    QCoreApplication::processEvents();
  }
  ~BenchWindow() { DisposeWindow(window); }
};

void flush(benchmark::State& state, const Rect& area) {
  BenchWindow w;
  CGrafPtr port = GetWindowPort(w.window);
  RgnHandle region = NewRgn();
  RectRgn(region, &area);
  for (auto _ : state) {
    QDSetDirtyRegion(port, region);
    QDFlushPortBuffer(port, nullptr);
    QCoreApplication::processEvents();  // the repaint
  }
  state.SetItemsProcessed(state.iterations() * long(area.right - area.left) * (area.bottom - area.top));
  DisposeRgn(region);
}

void BM_FlushWholePort(benchmark::State& state) { flush(state, Rect{0, 0, 768, 1024}); }
void BM_FlushRegion100(benchmark::State& state) { flush(state, Rect{300, 400, 400, 500}); }

BENCHMARK(BM_FlushWholePort);
BENCHMARK(BM_FlushRegion100);

}  // namespace
