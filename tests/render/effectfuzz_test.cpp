// The effect-description fuzz entry driven by the saved corpus and by the engine's own
// descriptions with seeded mutations: nothing may crash or break an invariant.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "tests/render/effectharness.h"
#include "tests/support/mutation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int feed(const std::string& bytes) {
  // The entry counts live handles around each input; the screen devices and the application are
  // made once, on first use, so they come before the first count.
  static const bool warm = [] {
    EffectHarness warmup(8, 4, 8, 4);
    return true;
  }();
  (void)warm;
  return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(EffectFuzz, TheCorpusReplays) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KV_EFFECT_CORPUS_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(feed(bytes), 0) << entry.path();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

TEST(EffectFuzz, MutatedEngineDescriptions) {
  ASSERT_EQ(OpenApplicationResources(), 0);
  UseResFile(ApplicationResourceFile());
  const short count = Count1Resources(fourcc("tran"));
  ASSERT_GE(count, 11);
  std::mt19937 rng(20261217);
  for (short i = 1; i <= count; ++i) {
    Handle resource = Get1IndResource(fourcc("tran"), i);
    ASSERT_NE(resource, nullptr);
    const std::string seed(*resource, size_t(GetHandleSize(resource)));
    ASSERT_EQ(feed(seed), 0);
    for (int round = 0; round < 40; ++round) {
      ASSERT_EQ(feed(mutated(seed, rng, 4)), 0);
    }
  }
}

}  // namespace
