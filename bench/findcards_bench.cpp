// A find across 1,000 cards: a word that no field holds, so every card's packed texts are
// searched through the object cache before the find gives up, in a headless program session.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/thousandcards.h"
#include "tests/scripts/scriptsession.h"

namespace {

constexpr const char* kScript =
    "on findNothing\r"
    "  find \"nowhere\"\r"
    "  return the result\r"
    "end findNothing\r";

scriptsession* session = nullptr;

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
