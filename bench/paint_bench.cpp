// Painting a 500 by 400 paint graphic in a shown window on Qt's offscreen platform: opening and
// closing it for painting, a brush stroke of 200 passes across it, a bucket fill of its whole
// white area, a lasso across it with the mask of its shapes, a 100-step drag of a selection and
// one idle pass over a lasso selection. Messages are locked: only the painting is timed.
#include <benchmark/benchmark.h>

#include "bench/benchwindow.h"
#include "platform/core/memory.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tools/paintopen.h"
#include "tools/paintselection.h"
#include "tools/painttools.h"
#include "tools/simulatedmouse.h"

namespace {

constexpr Rect kArea{10, 10, 410, 510};

struct BenchPaint {
  WindowRef window = nullptr;
  wind entry{};
  BenchPaint() {
    window = openbenchwindow("paint_bench", 640, 480);
    mainglobals.lockmessages = 1;
    mainglobals.lockcursor = 1;
    mainglobals.paintindex = -1;
    mainglobals.allowemptypaint = 1;
    mainglobals.paint.filled = 1;
    mainglobals.paint.fillfore = 255;
    entry.window = window;
    entry.windowrecord = NewHandleClear(sizeof(windowobject));
    entry.backspots = NewHandle(0);
    entry.cardspots = NewHandleClear(sizeof(spot));
    spot& s = recordsof<spot>(entry.cardspots)[0];
    s.type = stylebitmap;
    s.flags = spotflagvisible;
    s.id = 1;
    s.rect = kArea;
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(8, &kArea, &size, &rowbytes);
    s.data = NewHandleClear(Size(size));
    s.textfont = 1;
    addwind(&entry);
    mainglobals.current = entry;
    SetPort(GetWindowPort(window));
  }
  ~BenchPaint() {
    putdownbmap();
    dumpwind(window);
    DisposeHandle(recordsof<spot>(entry.cardspots)[0].data);
    for (Handle h : {entry.windowrecord, entry.backspots, entry.cardspots}) DisposeHandle(h);
    DisposeWindow(window);
    DisposeOffScreen();
  }
};

void BM_OpenAndClose(benchmark::State& state) {
  BenchPaint paint;
  for (auto _ : state) {
    benchmark::DoNotOptimize(putupbits(paint.entry.cardspots, 0, 0));
    benchmark::DoNotOptimize(putdownbmap());
  }
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_BrushStrokeOf200Passes(benchmark::State& state) {
  BenchPaint paint;
  putupbits(paint.entry.cardspots, 0, 0);
  mainglobals.dragspeed = 2;
  const Point from{20, 20}, to{320, 420};  // 400 across in steps of 2: 200 passes
  for (auto _ : state) {
    startmouse(senderdrag, from, to);
    benchmark::DoNotOptimize(genericbrush(paint.entry.cardspots, from, brushstroke));
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BrushStrokeOf200Passes)->Unit(benchmark::kMillisecond);

void BM_BucketFill(benchmark::State& state) {
  BenchPaint paint;
  putupbits(paint.entry.cardspots, 0, 0);
  const Point at{200, 250};
  UInt8 colour = 1;
  for (auto _ : state) {
    mainglobals.paint.fillfore = colour;
    colour = UInt8(colour % 200 + 1);  // a new colour each time: the whole area fills every pass
    startmouse(senderclick, at, at);
    benchmark::DoNotOptimize(dobucket(paint.entry.cardspots, at));
  }
  state.SetItemsProcessed(state.iterations() * 500 * 400);
}
BENCHMARK(BM_BucketFill)->Unit(benchmark::kMillisecond);

// A black square in the middle of the graphic, for the selection tools to find.
void blacksquare(const BenchPaint& paint) {
  const spot& s = recordsof<spot>(paint.entry.cardspots)[0];
  for (int v = 150; v < 250; ++v)
    for (int h = 200; h < 300; ++h) (*s.data)[v * 500 + h] = char(255);
}

void BM_LassoWithTheShapesMask(benchmark::State& state) {
  BenchPaint paint;
  blacksquare(paint);
  mainglobals.dragspeed = 4;
  const Point from{20, 20}, to{400, 500};
  for (auto _ : state) {
    startmouse(senderdrag, from, to);
    benchmark::DoNotOptimize(dolasso(paint.entry.cardspots, from));
  }
  state.SetItemsProcessed(state.iterations() * 500 * 400);
}
BENCHMARK(BM_LassoWithTheShapesMask)->Unit(benchmark::kMillisecond);

void BM_SelectionDragOf100Steps(benchmark::State& state) {
  BenchPaint paint;
  blacksquare(paint);
  mainglobals.dragspeed = 1;
  startmouse(senderdrag, Point{140, 190}, Point{260, 310});
  doselect(paint.entry.cardspots, Point{140, 190});
  Point at{200, 250};
  SInt16 step = 100;
  for (auto _ : state) {
    const Point to{at.v, SInt16(at.h + step)};
    startmouse(senderdrag, at, to);
    benchmark::DoNotOptimize(doselect(paint.entry.cardspots, at));
    at = to;
    step = SInt16(-step);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SelectionDragOf100Steps)->Unit(benchmark::kMillisecond);

void BM_IdlePassOverALasso(benchmark::State& state) {
  BenchPaint paint;
  blacksquare(paint);
  startmouse(senderdrag, Point{140, 190}, Point{260, 310});
  mainglobals.theevent.modifiers = 0x0800;  // option: a lasso selection of the shapes
  doselect(paint.entry.cardspots, Point{140, 190});
  mainglobals.theevent.modifiers = 0;
  UInt32 now = 1'000'000;
  for (auto _ : state) {
    bmapidleat(now);
    now += 8;
  }
}
BENCHMARK(BM_IdlePassOverALasso)->Unit(benchmark::kMicrosecond);

}  // namespace
