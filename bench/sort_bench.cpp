// Sorting 1,000 cards by the text of a field, in text and in locale order, and a find across
// the same 1,000 cards for a word no field holds (every card's packed texts searched through the
// object cache before the find gives up), in a headless program session whose offscreen card
// window shows the project.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr int kThousandCards = 1000;

// Each card's field holds a few words made from its number, some with accented letters, so
// that text and locale orders differ.
fixtureproject thousandcards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 360, 460};
  fixturespot name = textfield("Name", "");
  name.rect = Rect{20, 20, 60, 380};
  const size_t paper = addbackground(w, "Paper", {name});
  static const char* const words[] = {"apple", "\x8e" "clair", "Zebra", "b\x9arse", "cat", "Dog", "\x83" "t\x8e", "fig"};
  for (int i = 1; i <= kThousandCards; ++i) {
    const unsigned n = unsigned(i) * 2654435761u;
    addcard(w, paper, "Card " + std::to_string(i)).backtexts = {
        std::string(words[n % 8]) + " " + words[(n >> 8) % 8] + " " + std::to_string(n % 997)};
  }
  return p;
}

constexpr const char* kScript =
    "on sortText\r"
    "  sort by field 1\r"
    "end sortText\r"
    "on sortInternational\r"
    "  sort descending international by field 1\r"
    "end sortInternational\r"
    "on findNothing\r"
    "  find \"nowhere\"\r"
    "end findNothing\r";

// One program session for the whole run: the toolkit cannot start again once a session ended it.
scriptsession* session = nullptr;

void BM_Sort(benchmark::State& state, const char* message) {
  short result = 0;
  for (auto _ : state) result |= session->send(message);
  if (result != 0) state.SkipWithError(("sort answered " + std::to_string(result)).c_str());
}
BENCHMARK_CAPTURE(BM_Sort, text, "sortText")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, international, "sortInternational")->Unit(benchmark::kMillisecond);

void BM_FindAcrossAllCards(benchmark::State& state) {
  for (auto _ : state) session->send("findNothing");
  if (session->result() != "not found") state.SkipWithError(("the find answered " + session->result()).c_str());
}
BENCHMARK(BM_FindAcrossAllCards)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program(kScript, true);
  if (!program.ready() || program.openproject(thousandcards(), "thousand.kv45") != 0) return 1;
  session = &program;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session = nullptr;
  return 0;
}
