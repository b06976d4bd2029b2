// The fatal path: which string reports a code, and that any non-zero code ends the program.
#include "store/fatal.h"

#include <gtest/gtest.h>

namespace {

TEST(Fatal, CodesChooseTheirString) {
  struct Case {
    SInt32 code;
    short n;
  };
  for (const Case& c : {Case{100, 1}, Case{101, 2}, Case{102, 3}, Case{103, 4}, Case{104, 5}, Case{105, 6},
                        Case{116, 116}, Case{1006, 24}, Case{1007, 30}, Case{-41, 7}, Case{-108, 7}, Case{-43, 12},
                        Case{-192, 8}, Case{-36, 10}, Case{-33, 9}, Case{-39, 11}, Case{50, 13}, Case{-1, 13}})
    EXPECT_EQ(fatalstring(c.code), c.n) << c.code;
}

TEST(FatalDeathTest, ZeroPassesAnythingElseEndsTheProgram) {
  EXPECT_EQ(checkerr(0), 0);
  EXPECT_EXIT(checkerr(105), testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
