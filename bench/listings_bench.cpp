// Property listings over a shown project: commonProps of 200 selected buttons and the properties
// of one button, each through the getter or function it is reached by.
#include <benchmark/benchmark.h>

#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "properties/commonprops.h"
#include "properties/propertyget.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "tests/script/shownproject.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"

namespace {

// One card of 200 buttons.
fixtureproject manybuttons() {
  fixtureproject project;
  fixturewindow& w = addwindow(project, "Main");
  std::vector<fixturespot> spots;
  for (int i = 0; i < 200; ++i) spots.push_back(button("B" + std::to_string(i)));
  addcard(w, addbackground(w, "Paper"), "First", std::move(spots));
  return project;
}

// Writes hilite straight into the records of mainglobals.current, so that global must hold the
// shown window before this runs. Nothing in the loop allocates, so the pointer into the handle can
// be taken once.
void selectall() {
  spot* spots = recordsof<spot>(mainglobals.current.cardspots);
  for (long i = 0; i < countof<spot>(mainglobals.current.cardspots); ++i) spots[i].hilite = 1;
}

// The setup is outside the timed loop, and call returns 0 for success.
template <class Call>
void run(benchmark::State& state, const char* phrase, Call call) {
  startpathengine(nullptr);
  const shownproject shown(manybuttons());
  // ok() is tested first, so getwind is not reached for a project that failed to show. getwind's
  // result in mainglobals.current is what selectall reads.
  if (!shown.ok() || getwind(shown.window(), &mainglobals.current) == 0) {
    state.SkipWithError("the project could not be shown");
    return;
  }
  selectall();
  Handle vars = NewHandle(0);
  // Tokenized once, so a pass times the listing and not the parsing of its phrase.
  tokenizedscript s(phrase);
  for (auto _ : state) {
    // A fresh zeroed value for each pass, given to disposfred after use so that results do not
    // pile up.
    fred value{};
    long used = 0;
    if (call(s.token(0), s.chars(), vars, &used, &value) != 0) {
      state.SkipWithError("the listing failed");
      break;
    }
    disposfred(&value);
  }
  DisposeHandle(vars);
  state.SetItemsProcessed(state.iterations());
}

void BM_CommonPropsOf200SelectedButtons(benchmark::State& state) {
  run(state, "commonProps(window 1)", [](atom* t, const char* text, Handle vars, long* used, fred* value) {
    return funcommon(nullptr, t, text, vars, used, value);
  });
}
BENCHMARK(BM_CommonPropsOf200SelectedButtons)->Iterations(2000);

// run() selects the 200 buttons here too, though the phrase names one.
void BM_ThePropertiesOfAButton(benchmark::State& state) {
  run(state, "the properties of button 1", [](atom* t, const char* text, Handle vars, long* used, fred* value) {
    return property(nullptr, t, text, vars, used, value);
  });
}
BENCHMARK(BM_ThePropertiesOfAButton)->Iterations(20000);

}  // namespace
