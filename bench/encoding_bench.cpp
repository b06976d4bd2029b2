// Converting 10 MB of incoming text in place: UTF-8 of mixed Latin text to Mac Roman, line ends
// becoming CR.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/memory.h"
#include "system/textencodings.h"

namespace {

void convert10mb(benchmark::State& state) {
  std::string text;
  while (text.size() < 10 * 1024 * 1024) text += "Caf\xC3\xA9 cr\xC3\xA8me, na\xC3\xAFve \xE2\x80\x94 line\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    Handle h = nullptr;
    PtrToHand(text.data(), &h, Size(text.size()));
    state.ResumeTiming();
    benchmark::DoNotOptimize(cfconvertextencoding(h, kSniffedUTF8, kSniffedMacRoman));
    state.PauseTiming();
    DisposeHandle(h);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * SInt64(text.size()));
}
BENCHMARK(convert10mb)->Unit(benchmark::kMillisecond);

}  // namespace
