// Printing cards to PDF as a script does: 20 cards of 400 by 300 (each with buttons, a field and
// a graphic) in one print job to a file, drawn at twice the resolution and rasterized at up to
// eight times, in a headless program session.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

// Prints one fixture project over and over through a script handler, whose argument picks the
// printing road. main starts the session, opens the project and sets the paper before any
// benchmark runs, and the benchmarks reach that session through a pointer that main sets and
// clears. The session belongs to main, so the pointer holds only while the benchmarks run.
constexpr int kCards = 20;

// Each road starts at card 1, so every turn prints the same cards. "rasterized" prints and steps
// on card by card, while any other word prints them with one command. The counts of 20 here must
// agree with kCards.
constexpr const char* kScript =
    "on printCards road\r"
    "  go card 1\r"
    "  open print job to file \"/tmp/kvcardprint-bench.pdf\" without dialogs\r"
    "  if road is \"rasterized\" then\r"
    "    repeat 20\r"
    "      print rasterized card\r"
    "      go next card\r"
    "    end repeat\r"
    "  else\r"
    "    print 20 cards\r"
    "  end if\r"
    "  close print job\r"
    "end printCards\r"
    "on pickPaper\r"
    "  set paperSize to \"612x792\"\r"
    "end pickPaper\r";

fixtureproject twentycards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  // Top, left, bottom, right: 300 high and 400 wide.
  w.rect = Rect{60, 60, 360, 460};
  const size_t plain = addbackground(w, "Plain", {button("Next")});
  for (int i = 1; i <= kCards; ++i) {
    fixturespot notes = textfield("Notes", "Card " + std::to_string(i) + "\rwith a second line of text");
    notes.rect = Rect{100, 20, 200, 300};
    fixturespot frame = graphic(1, "Frame");
    frame.rect = Rect{220, 20, 280, 380};
    addcard(w, plain, "Card " + std::to_string(i), {button("Here"), notes, frame});
  }
  return p;
}

scriptsession* session = nullptr;

void printcards(benchmark::State& state, const std::string& kind) {
  short result = 0;
  // The answers are ORed together, so a single failed turn still shows after the loop.
  for (auto _ : state) result |= session->send("printCards " + kind);
  if (result != 0) state.SkipWithError(("printing answered " + std::to_string(result)).c_str());
  std::filesystem::remove("/tmp/kvcardprint-bench.pdf");
}

void BM_PrintTwentyCards(benchmark::State& state) { printcards(state, "cards"); }
void BM_PrintTwentyCardsRasterized(benchmark::State& state) { printcards(state, "rasterized"); }

BENCHMARK(BM_PrintTwentyCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTwentyCardsRasterized)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program(kScript, true);
  // The project is opened only if the session is ready; either failure ends the run before
  // anything is timed.
  if (!program.ready() || program.openproject(twentycards(), "twenty.kv45") != 0) return 1;
  session = &program;
  // Sent once and untimed, so both benchmarks print on the same paper size.
  if (program.send("pickPaper") != 0) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session = nullptr;
  return 0;
}
