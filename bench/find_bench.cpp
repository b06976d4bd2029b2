// Finding a 10-byte key at the end of 1 MB of text: TXFind against a plain byte-by-byte scan.
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "textengine/txfind.h"
#include "textengine/txrecord.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Times two searches for the same key in the same text: TXFind on a text record, and a memcmp at
// each offset as the baseline. haystack puts the key in the last ten bytes and nowhere earlier, so
// a match comes only at the end and both rates can count the whole megabyte.
constexpr SInt32 kTextSize = 1024 * 1024;
constexpr char kKey[] = "needle key";
// Leaves out the terminating null, which sizeof kKey would count.
constexpr SInt32 kKeyLength = 10;

std::string haystack() {
  std::string text;
  while (SInt32(text.size()) < kTextSize - kKeyLength) text += "some words of ordinary text, ";
  // The filler may overshoot, so it is cut to 1,048,566 bytes; the key then brings the text to
  // exactly kTextSize.
  text.resize(std::size_t(kTextSize - kKeyLength));
  return text + kKey;
}

// A record needs the toolkit for its fonts.
TXHandle newRecord(const std::string& text) {
  static bool started = [] {
    static int argc = 1;
    static char name[] = "find_bench";
    static char* argv[] = {name, nullptr};
    startgui(argc, argv, true);
    return true;
  }();
  (void)started;
  const LongRect frame{0, 0, 400, 400};
  TXHandle rec = nullptr;
  TXNew(&frame, &frame, 0, &rec);
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  TXUseText(h, rec);
  return rec;
}

void BM_TXFind(benchmark::State& state) {
  TXHandle rec = newRecord(haystack());
  for (auto _ : state) {
    SInt32 start = 0, end = 0;
    benchmark::DoNotOptimize(TXFind(kKey, kKeyLength, 0, 0, 0, kTextSize, &start, &end, rec));
    benchmark::DoNotOptimize(start);
  }
  state.SetBytesProcessed(state.iterations() * kTextSize);
  TXDispose(rec);
}
BENCHMARK(BM_TXFind)->Unit(benchmark::kMicrosecond);

void BM_PlainScan(benchmark::State& state) {
  const std::string text = haystack();
  for (auto _ : state) {
    SInt32 at = -1;
    // The last offset tried is 1,048,566, just where the key starts; going further would read past
    // the text.
    for (SInt32 i = 0; i + kKeyLength <= kTextSize; ++i) {
      if (std::memcmp(text.data() + i, kKey, kKeyLength) == 0) {
        at = i;
        break;
      }
    }
    benchmark::DoNotOptimize(at);
  }
  state.SetBytesProcessed(state.iterations() * kTextSize);
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMicrosecond);

}  // namespace
