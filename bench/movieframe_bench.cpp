// One 640 by 480 movie frame drawn into a card window's port through the movie's clip region: at
// its own size, scaled into a smaller box, and shaped by an oval.
#include <benchmark/benchmark.h>

#include "bench/benchwindow.h"
#include "media/movies/movietable.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/windowports.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

moov framerecord(WindowRef window, Rect box) {
  moov record;
  record.owner = window;
  record.startpending = 0;
  record.box = box;
  record.framewidth = kWidth;
  record.frameheight = kHeight;
  record.pixels.resize(std::size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) record.pixels[std::size_t(y) * kWidth + x] = std::uint32_t(x * 0x010203 + y * 0x030201);
  return record;
}

// One window for the run: the toolkit's offscreen platform takes its windows down at exit.
WindowRef benchwindow() {
  static WindowRef window = openbenchwindow("movieframe_bench", kWidth, kHeight);
  return window;
}

void drawframes(benchmark::State& state, Rect box, bool oval) {
  WindowRef window = benchwindow();
  moov record = framerecord(window, box);
  if (oval) {
    record.clip = NewRgn();
    SetPort(GetWindowPort(window));
    OpenRgn();
    FrameOval(&box);
    CloseRgn(record.clip);
  }
  for (auto _ : state) drawmovie(record);
  if (record.clip != nullptr) DisposeRgn(record.clip);
}

void BM_FrameAtItsSize(benchmark::State& state) { drawframes(state, Rect{0, 0, kHeight, kWidth}, false); }
void BM_FrameScaledToHalf(benchmark::State& state) { drawframes(state, Rect{0, 0, kHeight / 2, kWidth / 2}, false); }
void BM_FrameShapedByAnOval(benchmark::State& state) { drawframes(state, Rect{0, 0, kHeight, kWidth}, true); }

BENCHMARK(BM_FrameAtItsSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameScaledToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameShapedByAnOval)->Unit(benchmark::kMillisecond);

}  // namespace
