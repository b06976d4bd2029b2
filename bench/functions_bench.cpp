// Argument-less function speed: the date, the target and the params read in a loop of a handler,
// through the real runner, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/scripts/scriptsession.h"

namespace {

// Each task reads its function 10000 times inside one handler and shows the last value's length.
constexpr const char* kScript =
    "on readDate\r  repeat 10000 times\r    put the date into d\r  end repeat\r  put the number of chars of d\rend readDate\r"
    "on readTarget\r  repeat 10000 times\r    put the target into t\r  end repeat\r  put the number of chars of t > 0\rend readTarget\r"
    "on readParams a, b\r  repeat 10000 times\r    put the params into p\r  end repeat\r  put p\rend readParams\r"
    "on callParams\r  readParams 1, \"two words\"\rend callParams\r";

void BM_Function(benchmark::State& state, const char* message, const char* shown) {
  scriptsession session(kScript);
  std::string last;
  session.onputmessage = [&](const std::string& text) { last = text; };
  for (auto _ : state) {
    last.clear();
    benchmark::DoNotOptimize(session.send(message));
  }
  if (!last.empty() && shown != nullptr && last != shown) state.SkipWithError(("the script showed \"" + last + "\"").c_str());
}

BENCHMARK_CAPTURE(BM_Function, date, "readDate", nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Function, target, "readTarget", "true")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Function, params, "callParams", "readParams \"1\",\"two words\"")->Unit(benchmark::kMillisecond);

}  // namespace
