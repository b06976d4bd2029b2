// Drawing the ruler strip of a 600-pixel field whose tab hooks put 20 stops on it, and one pass
// of the ruler following its text record.
#include "bench/benchwindow.h"
#include "fields/fielddrawing.h"
#include "fields/rulercontrol.h"
#include "fields/rulerdraw.h"
#include "fields/tabhooks.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "store/fieldtext.h"
#include "textengine/txrecord.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr SInt16 kWidth = 600;

struct rulerbench {
  WindowRef window = nullptr;
  TXHandle rec = nullptr;
  ControlRef ruler = nullptr;

  rulerbench() {
    window = openbenchwindow("ruler_bench", kWidth + 40, 300);
    SetPort(GetWindowPort(window));
    const LongRect frame{41, 10, 280, 10 + kWidth};
    TXNew(&frame, &frame, 0, &rec);
    const std::string text = "first paragraph\rsecond paragraph";
    Handle h = nullptr;
    PtrToHand(text.data(), &h, Size(text.size()));
    TXUseText(h, rec);
    TXInstallTabHooks(rec, kWidth / 20);
    SetTXRecSpotMargin(rec, 4);
    const Rect strip{10, 10, 41, 10 + kWidth};
    rulerfieldoptions o{};
    o.mask = rulersettext | rulersetminwidth | rulersetunits;
    o.rec = rec;
    o.mintextwidth = 72;
    CreateRulerControl(window, &strip, &o, &ruler);
    SetControlVisibility(ruler, true, false);
  }
};

// One window and ruler for every benchmark of the run.
rulerbench& bench() {
  static rulerbench made;
  return made;
}

void BM_DrawRuler(benchmark::State& state) {
  const rulerbench& b = bench();
  for (auto _ : state) DrawRuler(b.ruler);
}
BENCHMARK(BM_DrawRuler);

void BM_RulerUpdater(benchmark::State& state) {
  const rulerbench& b = bench();
  for (auto _ : state) RulerUpdater(b.ruler);
}
BENCHMARK(BM_RulerUpdater);

}  // namespace
