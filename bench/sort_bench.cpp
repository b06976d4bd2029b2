// Sorting 1,000 cards by the text of a field, in text and in locale order, in a headless program
// session whose offscreen card window shows the project: each sort visits every card with
// messages locked, orders the keys and rewrites the card index.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/thousandcards.h"
#include "tests/scripts/scriptsession.h"

namespace {

constexpr const char* kScript =
    "on sortText\r"
    "  sort by field 1\r"
    "end sortText\r"
    "on sortInternational\r"
    "  sort descending international by field 1\r"
    "end sortInternational\r";

// One program session for the whole run: the toolkit cannot start again once a session ended it.
scriptsession* session = nullptr;

void BM_Sort(benchmark::State& state, const char* message) {
  short result = 0;
  for (auto _ : state) result |= session->send(message);
  if (result != 0) state.SkipWithError(("sort answered " + std::to_string(result)).c_str());
}

BENCHMARK_CAPTURE(BM_Sort, text, "sortText")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, international, "sortInternational")->Unit(benchmark::kMillisecond);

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
