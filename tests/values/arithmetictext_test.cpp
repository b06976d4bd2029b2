// Plain arithmetic over text: precedence, signs and parentheses, and what it refuses to read.
#include "values/arithmetictext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct arithmeticcase {
  const char* text;
  bool read;
  double value;
  std::size_t used;
};

const arithmeticcase kCases[] = {
    {"2+3*4", true, 14, 5},
    {"10-4-3", true, 3, 6},
    {"12/4/3", true, 1, 6},
    {" ( 1 + 2 ) * -3 ", true, -9, 16},
    {"--5", true, 5, 3},
    {"2.5*2", true, 5, 5},
    {".5", true, 0.5, 2},
    {"10 20", true, 10, 3},  // the reading stops where no operator joins the next number
    {"h", false, 0, 0},      // names are never looked up
    {"2*x", false, 0, 0},
    {"(1+2", false, 0, 0},
    {"1/0", false, 0, 0},
    {"", false, 0, 0},
};

TEST(ArithmeticText, ReadsNumbersOperatorsAndParentheses) {
  for (const arithmeticcase& c : kCases) {
    SCOPED_TRACE(c.text);
    double value = 0;
    std::size_t used = 0;
    ASSERT_EQ(readarithmetic(c.text, &value, &used), c.read);
    if (!c.read) continue;
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(used, c.used);
  }
}

TEST(ArithmeticText, DeepNestingIsRefusedNotFollowed) {
  double value = 0;
  std::size_t used = 0;
  EXPECT_TRUE(readarithmetic(std::string(20, '(') + "1" + std::string(20, ')'), &value, &used));
  EXPECT_FALSE(readarithmetic(std::string(100000, '(') + "1" + std::string(100000, ')'), &value, &used));
  EXPECT_FALSE(readarithmetic(std::string(100000, '-') + "1", &value, &used));
}

}  // namespace
