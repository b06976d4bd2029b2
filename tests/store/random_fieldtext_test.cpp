// Seeded random inputs, starting from texts and entries our own writers make, through the field readers' fuzz entry: nothing may crash, break an invariant or leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/support/fixtureproject.h"


namespace {

std::vector<std::uint8_t> seedinput(std::uint8_t mode) {
  Handle text = fixturepackedtext("styled text", {{0, 3, 1, 12, {0, 0, 0}}, {6, 4, 0, 18, {0xFFFF, 0, 0}}});
  std::string body(*text, size_t(GetHandleSize(text)));
  DisposeHandle(text);
  std::string input(1, char(mode));
  if (mode == 0) return {input.begin(), input.end()};
  // Three entries, each an id, the body's length and the packed text, with both numbers in
  // big-endian order as the reader takes them.
  for (UInt32 id = 1; id <= 3; ++id) {
    appendbe32(&input, id);
    appendbe32(&input, UInt32(body.size()));
    input += body;
  }
  return {input.begin(), input.end()};
}

TEST(RandomFieldText, MutatedSeedsKeepTheInvariants) {
  // The fixed seed yields the same inputs on every run, so a failure can be repeated.
  std::mt19937 rng(20261217);
  for (std::uint8_t mode = 0; mode < 3; ++mode) {
    const std::vector<std::uint8_t> seed = seedinput(mode);
    // The unchanged seed has to pass first; otherwise failures below would say nothing about the
    // edits.
    ASSERT_EQ(fuzzfieldtext(seed.data(), seed.size()), 0);
    for (int round = 0; round < 400; ++round) {
      std::vector<std::uint8_t> input = seed;
      const int edits = 1 + int(rng() % 6);
      for (int e = 0; e < edits; ++e) {
        // Positions start at 1 so that the mode byte in front is never changed or removed. When
        // only that byte is there, the position is 1: overwriting and erasing do nothing, and an
        // insertion appends.
        const size_t at = 1 + rng() % (input.size() > 1 ? input.size() - 1 : 1);
        switch (rng() % 3) {
          case 0: if (at < input.size()) input[at] = std::uint8_t(rng()); break;
          case 1: input.insert(input.begin() + SInt32(std::min(at, input.size())), std::uint8_t(rng())); break;
          default: if (at < input.size()) input.erase(input.begin() + SInt32(at)); break;
        }
      }
      ASSERT_EQ(fuzzfieldtext(input.data(), input.size()), 0);
    }
  }
}

}  // namespace
