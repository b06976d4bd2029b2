// The entries that share the program session start every input from the same state: an input
// runs after any other as it does alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "shell/globals.h"
#include "tests/fuzz/fuzzentries.h"

namespace {

int run(int (*entry)(const std::uint8_t*, std::size_t), std::string_view input) {
  return entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// A script that runs almost as many statements as one may before it is stopped, then a text file
// set into a field in the fixture that opens with statements of its own.
TEST(FuzzSession, AnInputAfterALongScriptRunsAsAlone) {
  ASSERT_EQ(run(fuzzscript, "on long\r  repeat 1990\r    put 1 into x\r  end repeat\rend long\r"), 0);
  ASSERT_EQ(run(fuzzsetfieldtext, std::string_view("\0ab", 3)), 0);
  ASSERT_EQ(run(fuzzforeigndrop, std::string_view("\0\x64\x64\x0atext/plain\0\x02hi", 18)), 0);
}

// A drop into a field opens it; the input's end leaves no field open over the project it closed,
// for the next drop to put down.
TEST(FuzzSession, ADropIntoAFieldLeavesNoFieldOpen) {
  const std::string_view drop("\0\x32\x14\x0atext/plain\0\x02hi", 18);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(run(fuzzforeigndrop, drop), 0);
    EXPECT_LT(mainglobals.openfield, 0) << round;
  }
}

}  // namespace
