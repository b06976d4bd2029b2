// Typing 1,000 characters into a 100 KB text (with undo on), a full update of its view, and one
// key typed at the end of a 10 MB text.
#include "bench/benchtext.h"
#include "bench/largetext.h"
#include "bench/benchwindow.h"
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <benchmark/benchmark.h>

namespace {

void startOnce() {
  static bool started = [] {
    startbenchworld("textedit_bench", 400, 400);
    return true;
  }();
  (void)started;
}

void BM_Typing1000Characters(benchmark::State& state) {
  startOnce();
  for (auto _ : state) {
    state.PauseTiming();
    TXHandle rec = newbenchtext();
    TXSetSelection(kBenchTextSize / 2, kBenchTextSize / 2, rec);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) TXKey(SInt16("typing text "[i % 12]), 0, rec);
    state.PauseTiming();
    TXDispose(rec);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Typing1000Characters)->Unit(benchmark::kMillisecond);

void BM_FullUpdate(benchmark::State& state) {
  startOnce();
  TXHandle rec = newbenchtext();
  for (auto _ : state) TXUpdate(nullptr, rec);
  TXDispose(rec);
}
BENCHMARK(BM_FullUpdate)->Unit(benchmark::kMicrosecond);

// The text is laid out once, outside the timing; each turn types one more character after it.
void BM_KeyAtTheEndOfA10MBText(benchmark::State& state) {
  startOnce();
  const std::string text = largetext(10 * 1024 * 1024);
  TXHandle rec = newbenchtext(text);
  const auto end = SInt32(text.size());
  TXSetSelection(end, end, rec);
  for (auto _ : state) TXKey(SInt16('x'), 0, rec);
  TXDispose(rec);
}
BENCHMARK(BM_KeyAtTheEndOfA10MBText)->Unit(benchmark::kMicrosecond);

}  // namespace
