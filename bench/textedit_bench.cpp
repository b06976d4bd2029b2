// Typing 1,000 characters into a 100 KB text (with undo on) and a full update of its view.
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

#include <string>

namespace {

constexpr SInt32 kTextSize = 100 * 1024;

void startOnce() {
  static bool started = [] {
    startbenchworld("textedit_bench", 400, 400);
    return true;
  }();
  (void)started;
}

// 100 KB of words in paragraphs of about 600 bytes, laid out over a 400 by 400 view.
TXHandle newRecord() {
  std::string text;
  for (SInt32 i = 0; SInt32(text.size()) < kTextSize; ++i) text += i % 100 == 99 ? "para\r" : "words ";
  text.resize(size_t(kTextSize));
  const LongRect frame{0, 0, 400, 400};
  TXHandle rec = nullptr;
  TXNew(&frame, &frame, (1u << featureUndo) | (1u << featureMultipleUndo), &rec);
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  TXUseText(h, rec);
  TXCalText(rec);
  return rec;
}

void BM_Typing1000Characters(benchmark::State& state) {
  startOnce();
  for (auto _ : state) {
    state.PauseTiming();
    TXHandle rec = newRecord();
    TXSetSelection(kTextSize / 2, kTextSize / 2, rec);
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
  TXHandle rec = newRecord();
  for (auto _ : state) TXUpdate(nullptr, rec);
  TXDispose(rec);
}
BENCHMARK(BM_FullUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
