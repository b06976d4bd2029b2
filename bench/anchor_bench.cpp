// Anchored objects per live-resize step: 500 objects with mixed rules laid out for a window that
// grows and shrinks by a few pixels each step, as dragging a frame does.
#include <benchmark/benchmark.h>

#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "shell/anchoring.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"

#include <string>

// Times resizespots on a hand-built wind entry whose handles hold a window, a background and a
// card record and a packed list of 500 spots. Setup stores each spot's rule and the card's
// reference size once. Each timed turn then only rewrites the window record's rect and lays out
// the same list again.
short putdownfield() { return 0; }
short putdownmodes() { return 0; }

namespace {

void BM_LayOut500AnchoredObjects(benchmark::State& state) {
  Handle object = NewHandleClear(sizeof(windowobject)), background = NewHandleClear(sizeof(back));
  Handle cardrecord = NewHandleClear(sizeof(card)), spots = NewHandle(0);
  recordsof<back>(background)->flags = 0x2;
  constexpr const char* kRules[] = {"LTRB", "RBRB", "S,S,S,S", "-20:400,T,S,B", "C,C,C,C", "P,P,R,B"};
  for (int i = 0; i < 500; ++i) {
    spot s{};
    s.type = 205;
    s.id = UInt32(i + 1);
    // 25 columns 30 apart and 20 rows 28 apart: i = 27 gives h = 60 and v = 28.
    const SInt16 h = SInt16((i % 25) * 30), v = SInt16((i / 25) * 28);
    s.rect = Rect{v, h, SInt16(v + 20), SInt16(h + 26)};
    // Every seventh object gets a rule naming its own index, so i = 13 has "~13,T,R,B"; the others
    // take the six rules in turn.
    setuserproptext(&s.userprops, "anchorData", i % 7 == 6 ? "~" + std::to_string(i) + ",T,R,B" : kRules[i % 6]);
    PtrAndHand(&s, spots, sizeof s);
  }
  setuserproptext(&recordsof<card>(cardrecord)->userprops, "referenceSize", "800,600");
  wind entry{};
  entry.windowrecord = object;
  entry.backrecord = background;
  entry.cardrecord = cardrecord;
  entry.cardspots = spots;
  int step = 0;
  for (auto _ : state) {
    // Runs from -10 to 9 and then drops back to -10, so heights go from 590 to 609.
    const SInt16 grow = SInt16(step++ % 20 - 10);
    recordsof<windowobject>(object)->rect = Rect{0, 0, SInt16(600 + grow), SInt16(800 + grow)};
    resizespots(&entry, 2, 0, 0);
  }
  // The properties go first, since they are reached through the lists disposed below.
  for (long i = 0; i < 500; ++i) dumprop(recordsof<spot>(spots)[i].userprops);
  dumprop(recordsof<card>(cardrecord)->userprops);
  for (Handle h : {object, background, cardrecord, spots}) DisposeHandle(h);
}
BENCHMARK(BM_LayOut500AnchoredObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
