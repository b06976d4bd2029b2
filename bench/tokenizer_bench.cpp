// Tokenizer speed: a long script of handlers, and keyword lookups alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/core/memory.h"
#include "script/hier.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "shell/globals.h"

namespace {

std::string longscript() {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "on mouseUp\r  put the number of cards into n -- count\r  if n > 3 then go next card\r"
            "  else put \"none\" & return after field 1\r  try\r    beep 2\r  catch e\r  end try\rend mouseUp\r";
  text += "\r";
  text.push_back('\0');
  return text;
}

void BM_AtomizeScript(benchmark::State& state) {
  if (!mainglobals.keywordhash) hashtokens();
  const std::string text = longscript();
  Handle source = nullptr;
  PtrToHand(text.data(), &source, Size(text.size()));
  for (auto _ : state) {
    Handle tokens = NewHandle(0);
    hier owner{};
    owner.firston = owner.firstfun = -1;
    benchmark::DoNotOptimize(atomize(source, tokens, &owner));
    DisposeHandle(tokens);
  }
  state.SetBytesProcessed(state.iterations() * long(text.size()));
  DisposeHandle(source);
}
BENCHMARK(BM_AtomizeScript);

void BM_StringToToken(benchmark::State& state) {
  if (!mainglobals.keywordhash) hashtokens();
  static constexpr const char* words[] = {"mouseUp", "put", "backgroundScriptTime", "x", "notakeyword"};
  for (auto _ : state)
    for (const char* w : words)
      benchmark::DoNotOptimize(stringtotoken(reinterpret_cast<const unsigned char*>(w), unsigned(std::strlen(w))));
}
BENCHMARK(BM_StringToToken);

}  // namespace
