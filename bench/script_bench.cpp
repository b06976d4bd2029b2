// Script engine speed: everyday script work run through the real runner, headless, from the
// Murmelant texts in bench/scripts.
//
// Each benchmark sends one message to a task's script and checks what the script put into the
// message box. The same tasks are written for Tcl 8.6 and Python 3 beside them
// (bench/scripts/<task>.tcl and <task>.py, which print the same number). To set the engine against
// them, time each as a whole process on one machine with a release build, for example:
//
//   /usr/bin/time -f %e build-release/bin/scriptdriver bench/scripts/loop.mur /dev/null
//   /usr/bin/time -f %e tclsh bench/scripts/loop.tcl
//   /usr/bin/time -f %e python3 bench/scripts/loop.py
//
// and compare the times over several runs (the driver reports a mismatch with /dev/null; the time
// is what counts). Scaled until the work outweighs start-up (Tcl 0.2-1.5 s), the comparison counts
// loop to 20,000,000, lines to 1,000,000, items to 2,000,000, fib(30), calls of three arguments to
// 2,000,000, words to 500,000 (a loop to 166,667), concat to 10,000,000, table to 500,000 lines and
// numbertext to 1,000,000, each pair run on one pinned processor (`taskset -c N`) and compared on
// its least CPU time of five.
// `lineIndex N` reads `line i of t` for i = 1..N, `replaceLines N` replaces over N lines and
// `chunkPut N` puts into an item of each of N lines and `wordPut N` into each of N words: each
// time should grow in step with N.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/scripts/scriptsession.h"

namespace {

std::string scripttext(const std::string& task) {
  std::ifstream in(std::string(KV_BENCH_SCRIPTS) + "/" + task + ".mur", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Without a display a put into the message box also goes to standard output: once per iteration
// that would bury the benchmark's own report, so the output goes nowhere while the task runs.
class quietoutput {
 public:
  quietoutput() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int none = open("/dev/null", O_WRONLY);
    if (none >= 0) {
      dup2(none, STDOUT_FILENO);
      close(none);
    }
  }
  ~quietoutput() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }
  quietoutput(const quietoutput&) = delete;
  quietoutput& operator=(const quietoutput&) = delete;

 private:
  int saved_;
};

void BM_Script(benchmark::State& state, const char* task, const char* message, const char* shown) {
  const quietoutput quiet;
  scriptsession session(scripttext(task));
  std::string last;
  session.onputmessage = [&](const std::string& text) { last = text; };
  for (auto _ : state) {
    last.clear();
    benchmark::DoNotOptimize(session.send(message));
  }
  if (last != shown) state.SkipWithError(("the script showed \"" + last + "\"").c_str());
}

BENCHMARK_CAPTURE(BM_Script, loop, "loop", "test", "500000500000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, lines, "lines", "test", "2888895")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, items, "items", "test", "20000100000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, fib, "fib", "test", "17711")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, calls, "calls", "test", "20001300000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, words, "words", "test", "1250025000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, concat, "concat", "test", "300000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, table, "table", "test", "1250613897")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, numbertext, "numbertext", "test", "953761")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, lineindex10000, "lineindex", "lineIndex 10000", "50005000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, lineindex20000, "lineindex", "lineIndex 20000", "200010000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, lineindex40000, "lineindex", "lineIndex 40000", "800020000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, replace20000, "replace", "replaceLines 20000", "640000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, replace40000, "replace", "replaceLines 40000", "1280000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, chunkput10000, "chunkput", "chunkPut 10000", "88894")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, chunkput20000, "chunkput", "chunkPut 20000", "188894")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, chunkput40000, "chunkput", "chunkPut 40000", "388894")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, wordput10000, "wordput", "wordPut 10000", "48894")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, wordput20000, "wordput", "wordPut 20000", "108894")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, wordput40000, "wordput", "wordPut 40000", "228894")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, wordcount, "wordcount", "countWords 1000000", "262144")->Unit(benchmark::kMillisecond);

}  // namespace
