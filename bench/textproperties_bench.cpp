// Reading and setting the textStyle of a chunk of a closed field's stored text: 10,000
// characters in 100 style runs, through the temporary record the stored-text routines make.
#include "bench/benchwindow.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "properties/textrecords.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packedtext.h"
#include "store/altlists.h"
#include "textengine/txroutes.h"
#include "values/fred.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRuns = 100;
constexpr int kRunLength = 100;
constexpr SInt16 kTextStyle = 4280;

void startOnce() {
  static bool started = [] {
    startbenchworld("textproperties_bench", 400, 400);
    installtexthooks();
    return true;
  }();
  (void)started;
}

// A closed list-style field (the packed form whose runs cover the whole text) of 100 runs of
// 100 characters, faces alternating plain and bold.
spot closedfield() {
  std::string runs(2, '\0');
  putbe16(reinterpret_cast<UInt8*>(runs.data()), UInt16(kRuns));
  std::string text;
  for (int i = 0; i < kRuns; ++i) {
    appendstyleelement(&runs, styleelement{SInt32(i * kRunLength), 16, 12, 0, UInt8(i % 2), 12, {0, 0, 0}});
    for (int c = 0; c < kRunLength; ++c) text += c % 7 == 6 ? ' ' : char('a' + c % 26);
  }
  spot s{};
  s.spotclass = classfield;
  s.type = stylelistfield;
  s.rect = Rect{0, 0, 300, 400};
  s.data = NewHandle(0);
  makepackedtext(s.data, runs, text, packedtail{-2, -1, 0, 12, 0, 0});
  return s;
}

void BM_ReadAndSetTextStyleOfAClosedField(benchmark::State& state) {
  startOnce();
  spot s = closedfield();
  fred italic{};
  Str255 word;
  SetPascal(word, "italic");
  stringtonewfred(word, &italic);
  Str255 text;
  SInt32 at = 0;
  for (auto _ : state) {
    fieldtext(&s, kTextStyle, text, nullptr, at, at + 150);
    fieldtext(&s, kTextStyle, &italic, nullptr, at, at + 150);
    benchmark::DoNotOptimize(text[0]);
    at = (at + 997) % (kRuns * kRunLength);
  }
  disposfred(&italic);
  DisposeHandle(s.data);
  dumprop(s.userprops);
  clearalt(s);
}
BENCHMARK(BM_ReadAndSetTextStyleOfAClosedField)->Unit(benchmark::kMillisecond);

}  // namespace
