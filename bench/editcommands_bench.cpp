// Cloning a button of a 500-object card and reordering its layer: half the objects selected,
// brought to the front and sent back, shuffled forward and back, all by script in the card's
// offscreen window.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr int kObjects = 500;

fixtureproject fivehundredbuttons() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 460, 660};
  std::vector<fixturespot> spots;
  for (int i = 0; i < kObjects; ++i) {
    fixturespot s = button("B" + std::to_string(i));
    s.rect = Rect{SInt16(10 + (i / 25) * 18), SInt16(10 + (i % 25) * 22), SInt16(26 + (i / 25) * 18),
                  SInt16(30 + (i % 25) * 22)};
    spots.push_back(s);
  }
  addcard(w, addbackground(w, "Plain"), "One", spots);
  return p;
}

constexpr const char* kScript = R"(on selecthalf
  set the tool to pointer
  repeat with i = 1 to the number of buttons
    set the selected of button i to i mod 2 is 0
  end repeat
end selecthalf

on cloneone
  clone button 1
end cloneone

on dropclone
  delete the last button
end dropclone

on frontandback
  bringFront
  sendBack
end frontandback

on forwardandback
  shuffleForward
  shuffleBack
end forwardandback
)";

// Each clone is taken back, untimed, so the card keeps its 500 objects.
void BM_CloneButton(benchmark::State& state, scriptsession* program) {
  for (auto _ : state) {
    if (program->send("cloneone") != 0) state.SkipWithError("clone failed");
    state.PauseTiming();
    program->send("dropclone");
    state.ResumeTiming();
  }
}

void BM_LayerOrder(benchmark::State& state, scriptsession* program, const char* handler) {
  program->send("selecthalf");
  for (auto _ : state)
    if (program->send(handler) != 0) state.SkipWithError("reordering failed");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program(kScript, true);
  if (!program.ready() || program.openproject(fivehundredbuttons(), "fivehundred.kv45") != 0) return 1;
  benchmark::RegisterBenchmark("BM_CloneButton", BM_CloneButton, &program)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_BringFrontAndSendBack", BM_LayerOrder, &program, "frontandback")
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ShuffleForwardAndBack", BM_LayerOrder, &program, "forwardandback")
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
