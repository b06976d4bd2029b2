// Reading points in time: getlongdatetime over the forms sorting by date and convert meet.
#include <benchmark/benchmark.h>

#include <string_view>

#include "commands/convert.h"
#include "values/fred.h"

namespace {

// Stores a text in a fred once and times only getlongdatetime reading it, with one benchmark for
// each form of text and a last one for text that holds no date.
void readtext(benchmark::State& state, std::string_view text) {
  fred value{};
  bytestonewfred(text.data(), long(text.size()), &value);
  for (auto _ : state) {
    SInt64 seconds = 0;
    benchmark::DoNotOptimize(getlongdatetime(&value, &seconds));
    benchmark::DoNotOptimize(seconds);
  }
  disposfred(&value);
}

// The same moment as the date items below, in seconds from the start of 1904: 44,911 days of
// 86,400 plus 78,536.
void BM_SecondsText(benchmark::State& state) { readtext(state, "3880388936"); }
void BM_DateItemsText(benchmark::State& state) { readtext(state, "2026,12,17,21,48,56,5"); }
void BM_ShortDateText(benchmark::State& state) { readtext(state, "12/17/26"); }
void BM_LongDateAndTimeText(benchmark::State& state) { readtext(state, "Thursday, December 17, 2026 9:48 PM"); }
void BM_NoDateText(benchmark::State& state) { readtext(state, "not a date at all"); }

BENCHMARK(BM_SecondsText);
BENCHMARK(BM_DateItemsText);
BENCHMARK(BM_ShortDateText);
BENCHMARK(BM_LongDateAndTimeText);
BENCHMARK(BM_NoDateText);

}  // namespace
