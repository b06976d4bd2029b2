// The UTF-8 and UTF-16 sniffers over 10 MB: a one-pass walk that allocates nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/memory.h"
#include "values/textsniffers.h"

namespace {

constexpr size_t kTextBytes = 10 * 1000 * 1000;

Handle handleof(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return h;
}

// Mixed Latin, accented and wider UTF-8 text, all well formed: the whole text is walked.
std::string utf8text() {
  const std::string piece = "Kestravox caf\xC3\xA9 \xE2\x82\xAC 12 \xF0\x9F\x98\x80\n";
  std::string text;
  while (text.size() + piece.size() <= kTextBytes) text += piece;
  return text;
}

// Big-endian UTF-16 of ASCII letters with an occasional CJK character.
std::string utf16text() {
  std::string text;
  for (size_t i = 0; text.size() < kTextBytes; ++i) {
    if (i % 97 == 50) {
      text += "\x4E";
      text += '\0';
    } else {
      text += '\0';
      text += char('a' + i % 26);
    }
  }
  return text;
}

void BM_SmellsLikeUtf8(benchmark::State& state) {
  Handle h = handleof(utf8text());
  for (auto _ : state) benchmark::DoNotOptimize(smells_like_utf8(h));
  state.SetBytesProcessed(state.iterations() * GetHandleSize(h));
  DisposeHandle(h);
}
BENCHMARK(BM_SmellsLikeUtf8)->Unit(benchmark::kMillisecond);

void BM_SmellsLikeUtf16(benchmark::State& state) {
  Handle h = handleof(utf16text());
  SInt32 order = 0;
  for (auto _ : state) benchmark::DoNotOptimize(smells_like_utf16(h, &order));
  state.SetBytesProcessed(state.iterations() * GetHandleSize(h));
  DisposeHandle(h);
}
BENCHMARK(BM_SmellsLikeUtf16)->Unit(benchmark::kMillisecond);

}  // namespace
