// An input method composing in a 100 KB text: 1,000 preedit updates through the window's
// input-method events, each growing or changing the composition, then its confirmation.
#include "bench/benchtext.h"
#include "bench/benchwindow.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/inputmethod.h"
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The bench text over the window's content, taking inline input.
TXHandle newRecord(WindowRef window) {
  SetPort(GetWindowPort(window));
  TXHandle rec = newbenchtext();
  _TXRegisterWithTSM(rec);
  TXActivate(rec);
  return rec;
}

void BM_Preedit1000Updates(benchmark::State& state) {
  WindowRef window = openbenchwindow("inlineinput_bench", 400, 400);
  TXInstallTSMHandlers();
  const std::string kana[] = {"\xE3\x81\x82", "\xE3\x81\x84", "\xE3\x81\x86", "\xE3\x81\x88", "\xE3\x81\x8A"};
  for (auto _ : state) {
    state.PauseTiming();
    TXHandle rec = newRecord(window);
    TXSetSelection(kBenchTextSize / 2, kBenchTextSize / 2, rec);
    std::string composed;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      // The composition grows to ten characters and starts again, as a person types word by word.
      composed = i % 10 == 0 ? kana[0] : composed + kana[size_t(i) % 5];
      DeliverInputMethodText(window, "", composed);
    }
    DeliverInputMethodText(window, composed, "");
    state.PauseTiming();
    TXDispose(rec);
    state.ResumeTiming();
  }
  DisposeWindow(window);
  DisposeOffScreen();
}
BENCHMARK(BM_Preedit1000Updates)->Unit(benchmark::kMillisecond);

}  // namespace
