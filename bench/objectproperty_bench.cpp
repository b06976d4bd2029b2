// Object properties through the script runner: a handler that reads the loc of a button and sets
// it again, so each run goes through the getter, the set command and the object setter.
#include <benchmark/benchmark.h>

#include "commands/syscom.h"
#include "platform/core/pstring.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "tests/script/shownproject.h"

namespace {

void BM_ReadAndSetTheLocOfAButton(benchmark::State& state) {
  startpathengine(syscom);
  installcommandhooks();
  fixtureproject project;
  project.script = "on mouseUp\r  get the loc of button 1\r  set the loc of button 1 to it\rend mouseUp";
  fixturewindow& w = addwindow(project, "Main");
  addcard(w, addbackground(w, "Paper"), "First", {button("Go")});
  const shownproject shown(project);
  if (!shown.ok() || getwind(shown.window(), &mainglobals.current) == 0) {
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
BENCHMARK(BM_ReadAndSetTheLocOfAButton)->Iterations(100000);

}  // namespace
