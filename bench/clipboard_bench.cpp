// Copying and pasting 100 selected objects of a card shown in its offscreen window: the copy into
// the object scrap with the picture that goes on the clipboard, and the paste back into the card.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/clipboard/objectclipboard.h"
#include "exchange/clipboard/objectscrap.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr int kObjects = 100;

fixtureproject hundredobjects() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 460, 660};
  std::vector<fixturespot> spots;
  for (int i = 0; i < kObjects; ++i) {
    fixturespot s = i % 2 == 0 ? button("B" + std::to_string(i)) : textfield("F" + std::to_string(i), "text");
    s.rect = Rect{SInt16(10 + (i / 10) * 36), SInt16(10 + (i % 10) * 58), SInt16(40 + (i / 10) * 36),
                  SInt16(60 + (i % 10) * 58)};
    spots.push_back(s);
  }
  addcard(w, addbackground(w, "Plain"), "One", spots);
  return p;
}

void selectall(Handle spots) {
  for (long i = 0; i < countof<spot>(spots); ++i) recordsof<spot>(spots)[i].hilite = 1;
}

void BM_CopyObjects(benchmark::State& state) {
  wind& w = mainglobals.current;
  selectall(w.cardspots);
  short copied = 0;
  for (auto _ : state) {
    dumpspot(objectscraplist(), spotsall);
    objectcopy(&w, &copied);
  }
  if (countof<spot>(objectscraplist()) != kObjects) state.SkipWithError("the copy did not take every object");
}

// Each paste is taken back, untimed, so the card keeps its 100 objects.
void BM_PasteObjects(benchmark::State& state) {
  wind& w = mainglobals.current;
  short pasted = 0;
  for (auto _ : state) {
    objectpaste(&pasted);
    state.PauseTiming();
    dumpspot(w.cardspots, spotsselected);
    state.ResumeTiming();
  }
  if (countof<spot>(w.cardspots) != kObjects) state.SkipWithError("the pastes were not taken back");
}

BENCHMARK(BM_CopyObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program("", true);
  if (!program.ready() || program.openproject(hundredobjects(), "hundred.kv45") != 0) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
