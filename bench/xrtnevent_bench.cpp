// The main loop's offers of one pass to XRTNs (any event, then the null event): with no handler
// registered, which must cost nothing and allocate nothing, and with 50 handlers of other codes
// and targets around one that hears them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "platform/gui/events.h"

namespace {

int xrtn = 0;

int16_t notaken(uint32_t, uintptr_t, uintptr_t, uintptr_t, kvx_xrtnblock*) { return 0; }

void offerpass(benchmark::State& state) {
  initxrtns();
  kvx_xrtnblock block{};
  block.kind = 5;
  block.code = &xrtn;
  const int registered = int(state.range(0));
  for (int i = 0; i < registered; ++i) {
    // Mostly other codes and other windows, as a palette XRTN registers them; every tenth hears idle.
    const UInt32 code = i % 10 == 0 ? UInt32(kXrtnNull) : UInt32(kXrtnContentClick + i % 8);
    PRegisterEvent(code, uintptr_t(i % 3 == 0 ? 0 : 0x1000 + i), 0, notaken, &block);
  }
  EventRecord event{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(sendxrtnevent(nullptr, kXrtnAnyEvent, &event));
    benchmark::DoNotOptimize(sendxrtnevent(nullptr, kXrtnNull, &event));
  }
  resetxrtnevents();
}
BENCHMARK(offerpass)->Arg(0)->Arg(50);

}  // namespace
