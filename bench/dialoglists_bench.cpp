// A dialog list of 10,000 rows filled with ids and sorted by text in the user's language, on a
// window of Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchwindow.h"
#include "fields/dialoglists.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"

namespace {

constexpr int kRows = 10000;

void BM_FillAndSort10000Rows(benchmark::State& state) {
  // The window lives for the run: the toolkit takes it down at the end.
  static WindowRef window = openbenchwindow("dialoglists_bench", 400, 400);
  SetPort(GetWindowPort(window));
  const Rect r{10, 10, 390, 390};
  for (auto _ : state) {
    ListHandle list = initlist(&r, 15);
    for (int i = 0; i < kRows; ++i) {
      Str255 text;
      // Texts out of order: a multiplicative shuffle of the row numbers.
      SetPascal(text, "Item " + std::to_string((i * 7919) % kRows));
      addlist(text, list, i);
    }
    orderlist(list);
    benchmark::DoNotOptimize(list);
    dumplist(list);
  }
}
BENCHMARK(BM_FillAndSort10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
