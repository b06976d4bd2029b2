// Seeded random inputs, starting from texts and entries our own writers make, and the fuzz corpus,
// through the field readers' fuzz entry: nothing may crash, break an invariant or leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "tests/support/fixtureproject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> seedinput(std::uint8_t mode) {
  Handle text = fixturepackedtext("styled text", {{0, 3, 1, 12, {0, 0, 0}}, {6, 4, 0, 18, {0xFFFF, 0, 0}}});
  std::string body(*text, size_t(GetHandleSize(text)));
  DisposeHandle(text);
  std::string input(1, char(mode));
  if (mode == 0) return {input.begin(), input.end()};
  for (UInt32 id = 1; id <= 3; ++id) {
    appendbe32(&input, id);
    appendbe32(&input, UInt32(body.size()));
    input += body;
  }
  return {input.begin(), input.end()};
}

TEST(RandomFieldText, MutatedSeedsKeepTheInvariants) {
  std::mt19937 rng(20261217);
  for (std::uint8_t mode = 0; mode < 3; ++mode) {
    const std::vector<std::uint8_t> seed = seedinput(mode);
    ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);
    for (int round = 0; round < 400; ++round) {
      std::vector<std::uint8_t> input = seed;
      const int edits = 1 + int(rng() % 6);
      for (int e = 0; e < edits; ++e) {
        const size_t at = 1 + rng() % (input.size() > 1 ? input.size() - 1 : 1);
        switch (rng() % 3) {
          case 0: if (at < input.size()) input[at] = std::uint8_t(rng()); break;
          case 1: input.insert(input.begin() + SInt32(std::min(at, input.size())), std::uint8_t(rng())); break;
          default: if (at < input.size()) input.erase(input.begin() + SInt32(at)); break;
        }
      }
      ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
  }
}

TEST(RandomFieldText, TheCorpusReplays) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KV_FIELDTEXT_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0) << entry.path();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
