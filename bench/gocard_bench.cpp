// Card changes as a script makes them: `go next card` and `go back` in a headless program session
// over a project of 100 cards (each with a button and a field) on two backgrounds, shown in its
// offscreen card window with every closing and opening message sent.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr int kCards = 100;

constexpr const char* kScript =
    "on goNext\r"
    "  go next card\r"
    "end goNext\r"
    "on goBack\r"
    "  go back\r"
    "end goBack\r"
    "on goFirst\r"
    "  go card 1\r"
    "end goFirst\r"
    "on shownCard\r"
    "  return the number of this card\r"
    "end shownCard\r";

// Every tenth card lies on the second background, so some changes change backgrounds too.
fixtureproject hundredcards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 360, 460};
  const size_t plain = addbackground(w, "Plain", {button("Next", "on mouseUp\r  go next card\rend mouseUp\r")});
  const size_t other = addbackground(w, "Other");
  for (int i = 1; i <= kCards; ++i)
    addcard(w, i % 10 == 0 ? other : plain, "Card " + std::to_string(i),
            {button("Here"), textfield("Notes", "Card " + std::to_string(i))});
  return p;
}

// The number of the card the session shows now.
std::string showncard(scriptsession& session) {
  session.send("shownCard");
  return session.result();
}

// One program session for the whole run: the toolkit cannot start again once a session ended it.
scriptsession* session = nullptr;

void BM_GoNextCard(benchmark::State& state) {
  if (session->send("goFirst") != 0) return state.SkipWithError("card 1 could not be shown");
  short result = 0;
  for (auto _ : state) result |= session->send("goNext");
  if (result != 0) state.SkipWithError(("go next card answered " + std::to_string(result)).c_str());
  else if (showncard(*session) != std::to_string(state.iterations() % kCards + 1))
    state.SkipWithError("the go did not reach the card it should");
}

// Each `go back` follows an untimed `go next card`, so there is always a card to go back to.
void BM_GoBack(benchmark::State& state) {
  if (session->send("goFirst") != 0) return state.SkipWithError("card 1 could not be shown");
  short result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    result |= session->send("goNext");
    state.ResumeTiming();
    result |= session->send("goBack");
  }
  if (result != 0) state.SkipWithError(("a go answered " + std::to_string(result)).c_str());
  else if (showncard(*session) != "1") state.SkipWithError("go back did not return to card 1");
}

BENCHMARK(BM_GoNextCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoBack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program(kScript, true);
  if (!program.ready() || program.openproject(hundredcards(), "hundred.kv45") != 0) return 1;
  session = &program;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session = nullptr;
  return 0;
}
