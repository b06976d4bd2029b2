// Apple event round trips: a do-script event sent to ourselves through the wildcard handler and
// the default handling (no window open, so no line reaches a card), and the decoding of a remote
// listing's reply of 512 programs.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/appleevents/eventmanager.h"
#include "system/appleevents.h"
#include "system/cobs.h"

namespace {

void DoScriptRoundTrip(benchmark::State& state) {
  inithandlers();
  const UInt32 self[2] = {0, 2};
  AEAddressDesc address{typeNull, nullptr};
  AECreateDesc(typeProcessSerialNumber, self, sizeof self, &address);
  for (auto _ : state) {
    AppleEvent event{typeNull, nullptr}, reply{typeNull, nullptr};
    AECreateAppleEvent(fourcc("misc"), fourcc("dosc"), &address, kAutoGenerateReturnID, kAnyTransactionID, &event);
    AEPutParamPtr(&event, keyDirectObject, typeChar, "\r\r", 2);
    benchmark::DoNotOptimize(AESend(&event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr));
    AEDisposeDesc(&reply);
    AEDisposeDesc(&event);
  }
  AEDisposeDesc(&address);
}
BENCHMARK(DoScriptRoundTrip);

void DecodeListingReply(benchmark::State& state) {
  std::vector<std::uint8_t> reply(512 * 74);
  for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = std::uint8_t(i % 74 < 20 ? 0 : i);
  std::vector<std::uint8_t> frame(reply.size() * 2);
  std::uint8_t* end = frame.data();
  COBSEncode(reply.data(), reply.size(), &end, nullptr);
  *end++ = 0;
  frame.resize(std::size_t(end - frame.data()));
  std::vector<std::uint8_t> out(reply.size());
  for (auto _ : state) {
    const std::uint8_t* from = frame.data();
    std::size_t available = frame.size(), room = out.size();
    std::uint8_t* to = out.data();
    std::uint16_t decoding = 0;
    benchmark::DoNotOptimize(COBSDecode(&from, &available, &to, &room, &decoding));
  }
}
BENCHMARK(DecodeListingReply);

}  // namespace
