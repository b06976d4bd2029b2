// Spelling 100 KB of English text through the glue as the engine calls it: every misspelled word
// found in turn from the start, and the words of a new text counted, over the installed en_US
// dictionary.
#include <benchmark/benchmark.h>

#include <string>

#include "glue/glueexports.h"
#include "platform/core/gluelibrary.h"

namespace {

constexpr size_t kTextBytes = 100 * 1024;

// Sentences of ordinary words with a misspelling in every third one.
std::u16string hundredkilobytes() {
  static const char16_t* const sentences[] = {
      u"The quick brown fox jumps over the lazy dog near the river bank. ",
      u"Every morning she walks to the market and buys fresh bread and cheese. ",
      u"Teh committee will meet again next week to discuss the new proposal. ",
  };
  std::u16string text;
  for (size_t i = 0; text.size() * 2 < kTextBytes; ++i) text += sentences[i % 3];
  return text;
}

template <class Function>
Function bound(const char* name) {
  return reinterpret_cast<Function>(GlueLibrarySymbol(LoadGlueLibrary("textglue"), name));
}

void SpellingEveryMisspelling(benchmark::State& state) {
  const auto check = bound<decltype(&CheckSpellingOfStringWithOptions)>("CheckSpellingOfStringWithOptions");
  const auto newtag = bound<decltype(&UniqueSpellDocumentTag)>("UniqueSpellDocumentTag");
  if (check == nullptr || newtag == nullptr) {
    state.SkipWithError("the text glue library does not load");
    return;
  }
  const std::u16string text = hundredkilobytes();
  GlueRef string = GlueStringCreate(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
  GlueRef english = GlueStringCreateUTF8("en_US", 5);
  const int32_t tag = newtag();
  for (auto _ : state) {
    int found = 0;
    for (int32_t offset = 0;;) {
      intptr_t words = 0;
      const GlueRange range = check(string, offset, english, 0, tag, &words);
      if (range.length == 0) break;
      ++found;
      offset = range.location + range.length;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
  GlueRelease(string);
  GlueRelease(english);
}
BENCHMARK(SpellingEveryMisspelling)->Unit(benchmark::kMillisecond);

void CountingWords(benchmark::State& state) {
  const auto count = bound<decltype(&CountWords)>("CountWords");
  if (count == nullptr) {
    state.SkipWithError("the text glue library does not load");
    return;
  }
  // Two texts in turn, so that every count finds the words afresh.
  const std::u16string text = hundredkilobytes();
  const std::u16string other = text + u" more";
  GlueRef strings[] = {GlueStringCreate(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size())),
                       GlueStringCreate(reinterpret_cast<const uint16_t*>(other.data()), int32_t(other.size()))};
  size_t turn = 0;
  for (auto _ : state) benchmark::DoNotOptimize(count(strings[turn++ % 2], nullptr));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
  for (GlueRef string : strings) GlueRelease(string);
}
BENCHMARK(CountingWords)->Unit(benchmark::kMillisecond);

}  // namespace
