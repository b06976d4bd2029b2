// Object cache speed over a project of 10,000 cards: fetch and hand-back, and fetch, change and
// write-back, walking the cards in index order so the cache keeps evicting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/cardindex.h"
#include "store/objectcache.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr int kCards = 10000;

// The project, written once into a temporary folder, and the store ids of its cards.
struct benchproject {
  // Set up by the constructor and then shared by the benchmarks, which use the open file, the
  // fetched window record and the ids by which cards are fetched.
  file* f = nullptr;
  Handle window = nullptr;
  fixtureids ids;

  benchproject() {
    const std::string folder = (std::filesystem::temp_directory_path() / "kv-objectcache-bench").string();
    // Clears what an earlier run left, so the project is written into an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FSRef ref{};
    Boolean isfolder = false;
    FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder);
    Str255 name;
    SetPascal(name, "Bench");
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Cards");
    const size_t bg = addbackground(w, "Plain", {textfield("Title", "")});
    for (int i = 0; i < kCards; ++i) addcard(w, bg, "card " + std::to_string(i), {textfield("Body", "some text")});
    // Fills ids, which the getvir of the window below and two of the benchmarks depend on.
    writefixtureproject(p, ref.volume, SInt32(ref.node), name, &ids);
    f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    openvir(ref.volume, SInt32(ref.node), name, f);
    // No putvir follows: the window record stays fetched because getword needs it on each pass of
    // BM_FetchAndHandBack.
    getvir(f, ids.windows[0], &window);
  }
};

// Built at the first call, by whichever benchmark runs first. They call it before their loops, so
// writing the 10,000 cards is not timed.
benchproject& project() {
  static benchproject p;
  return p;
}

void BM_FetchAndHandBack(benchmark::State& state) {
  benchproject& p = project();
  int n = 0;
  for (auto _ : state) {
    cardentry e{};
    // Card numbers start at 1 here: n = 0 asks for card 1, n = 9999 for card 10000, and n = 10000
    // wraps to card 1. The entry gives the store id for getvir.
    getword(p.f, p.window, n % kCards + 1, &e);
    Handle card = nullptr;
    getvir(p.f, SInt32(e.cardstoreid), &card);
    benchmark::DoNotOptimize(card);
    putvir(p.f, SInt32(e.cardstoreid));
    ++n;
  }
}
BENCHMARK(BM_FetchAndHandBack);

void BM_FetchChangeAndWriteBack(benchmark::State& state) {
  benchproject& p = project();
  int n = 0;
  for (auto _ : state) {
    // The id comes from the fixture's list, counted from 0, so no index lookup is timed here.
    const SInt32 id = p.ids.cards[0][size_t(n % kCards)];
    Handle card = nullptr;
    getvir(p.f, id, &card);
    // Called while the card is fetched, between getvir and putvir. The record's bytes are not
    // altered here.
    changevir(p.f, id);
    putvir(p.f, id);
    ++n;
  }
}
BENCHMARK(BM_FetchChangeAndWriteBack);

void BM_FetchCached(benchmark::State& state) {
  benchproject& p = project();
  const SInt32 id = p.ids.cards[0][0];
  Handle card = nullptr;
  // This extra fetch is held across the loop, so the fetches inside it find the card already in
  // memory. The putvir after the loop balances it.
  getvir(p.f, id, &card);
  for (auto _ : state) {
    getvir(p.f, id, &card);
    putvir(p.f, id);
  }
  putvir(p.f, id);
}
BENCHMARK(BM_FetchCached);

}  // namespace
