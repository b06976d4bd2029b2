// A "very fast" film of 50 frames of 64 by 64 played into a card window's port, with each kind of
// ink: straight copies, the transparent and blend inks composited over the window's pixels, and
// the alpha ink's per-pixel blending. Each iteration is one whole run of the film; to keep up with
// 60 frames a second a run must take less than 833 ms.
#include <benchmark/benchmark.h>

#include "bench/benchwindow.h"
#include "media/films/filmdrawing.h"
#include "media/films/filmlist.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/transformedbits.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"

namespace {

constexpr SInt16 kSide = 64, kColumns = 10, kRows = 5;

WindowRef benchwindow() {
  static WindowRef window = openbenchwindow("film_bench", 640, 480);
  return window;
}

// A strip of 50 frames, each a square of its own colour on white.
filmentry benchfilm() {
  static filmentry film = [] {
    const Rect bounds{0, 0, kSide * kRows, kSide * kColumns};
    filmentry f = cutstrip(bounds, kSide, kSide);
    NewGWorld(&f.world, 32, &bounds, nullptr, nullptr, noNewDevice);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(f.world, nullptr);
    for (SInt32 i = 0; i <= f.lastframe; ++i) {
      Rect square = framerect(f, i);
      InsetRect(&square, 12, 12);
      const RGBColor colour{UInt16(i * 1300), 0x8000, UInt16(0xFFFF - i * 1300)};
      RGBForeColor(&colour);
      PaintRect(&square);
    }
    SetGWorld(port, device);
    return f;
  }();
  return film;
}

void playrun(benchmark::State& state, SInt16 ink, bool composite) {
  WindowRef window = benchwindow();
  const filmentry film = benchfilm();
  GrafPtr port = GetWindowPort(window);
  SetPort(port);
  const Rect destination{100, 100, 100 + kSide, 100 + kSide};
  for (auto _ : state) {
    filmcomposite buffers;
    const bool composited = composite && begincomposite(&buffers, port, destination, 32);
    for (SInt32 i = 0; i <= film.lastframe; ++i) {
      const Rect source = framerect(film, i);
      if (composited) drawcomposite(&buffers, port, film.world, source, ink, nullptr);
      else drawgworld(film.world, source, destination, ink, nullptr);
      EconomyFlush(port, nullptr);
    }
    if (composited) endcomposite(&buffers);
  }
  state.SetItemsProcessed(state.iterations() * (film.lastframe + 1));
}

void BM_FilmCopy(benchmark::State& state) { playrun(state, srcCopy, false); }
void BM_FilmTransparent(benchmark::State& state) { playrun(state, transparent, true); }
void BM_FilmBlend(benchmark::State& state) { playrun(state, blend, true); }
void BM_FilmAlpha(benchmark::State& state) { playrun(state, graphicsModeStraightAlpha, true); }
void BM_FilmMask(benchmark::State& state) { playrun(state, kFilmMaskInk, true); }

BENCHMARK(BM_FilmCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmTransparent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmMask)->Unit(benchmark::kMillisecond);

}  // namespace
