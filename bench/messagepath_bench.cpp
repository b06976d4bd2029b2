// Message paths: a click message sent to a button whose project script handles it, so each send
// builds the whole path from the compiled-script cache and walks it to the project level.
#include <benchmark/benchmark.h>

#include "platform/core/pstring.h"
#include "script/messagesend.h"
#include "tests/script/shownproject.h"

namespace {

void BM_ButtonMessageHandledByTheProject(benchmark::State& state) {
  startpathengine(nullptr);
  fixtureproject project;
  project.script = "on mouseUp\r  put 1 into x\rend mouseUp";
  fixturewindow& w = addwindow(project, "Main");
  addcard(w, addbackground(w, "Paper"), "First", {button("Go")});
  const shownproject shown(project);
  if (!shown.ok()) {
    state.SkipWithError("the project could not be shown");
    return;
  }
  Str255 message;
  SetPascal(message, "mouseUp");
  for (auto _ : state) {
    benchmark::DoNotOptimize(spotsend(kLockOrdinary, shown.shown().location.cardspots, 0, message, shown.window()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ButtonMessageHandledByTheProject)->Iterations(100000);

}  // namespace
