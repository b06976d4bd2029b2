// Argument-list evaluators: joined comma lists, colours of three numbers, keywords.
#include "values/listvalues.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/memory.h"
#include "tests/support/scripttesting.h"

namespace {

class ListValues : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test evaluates anything on a
  // state that failed to reset.
  void SetUp() override { ASSERT_EQ(resetevaluatorstate(), 0); }
};

TEST_F(ListValues, ColoursScaleEachComponentToFullIntensity) {
  struct row {
    const char* words;
    short result;
    RGBColor colour;
  };
  // A component is multiplied by 257, which takes 255 to 65535, 128 to 32896 and 1 to 257. The
  // list may also be one quoted string. A component outside 0 to 255 gives 209, and a count other
  // than three gives 2.
  for (const row& r : {row{"255, 0, 1", 0, {65535, 0, 257}}, row{"\"0,128,255\"", 0, {0, 32896, 65535}},
                       row{"256,0,0", 209, {}}, row{"1,2", 2, {}}, row{"1,2,3,4", 2, {}}, row{"-1,0,0", 209, {}}}) {
    tokenizedscript script(r.words);
    // The start value 1 equals none of the expected components, so one left unwritten would show,
    // even where 0 is expected.
    RGBColor colour{1, 1, 1};
    long count = 0;
    EXPECT_EQ(getRGBColor(nullptr, script.token(0), script.chars(), nullptr, &count, &colour), r.result) << r.words;
    if (r.result != 0) continue;
    EXPECT_EQ(colour.red, r.colour.red) << r.words;
    EXPECT_EQ(colour.green, r.colour.green) << r.words;
    EXPECT_EQ(colour.blue, r.colour.blue) << r.words;
  }
}

TEST_F(ListValues, ListsJoinTheirTextsAndCountTheirCommas) {
  // Seven tokens belong to the list: three for the sum, two commas, the string and the last
  // number. `into` ends the list and is not counted. The blanks after the commas do not reach the
  // joined text.
  tokenizedscript script("1 + 1, \"a\", 3 into");
  Handle joined = nullptr;
  long count = 0;
  ASSERT_EQ(listonewh(nullptr, script.token(0), script.chars(), nullptr, &count, &joined), 0);
  EXPECT_EQ(std::string(*joined, size_t(GetHandleSize(joined))), "2,a,3");
  EXPECT_EQ(count, 7);
  DisposeHandle(joined);
}

TEST_F(ListValues, KeywordsComeAsTheyStandOrFromAnExpression) {
  tokenizedscript word("long");
  long count = 0;
  EXPECT_EQ(getoken(nullptr, word.token(0), word.chars(), nullptr, &count), 9002);
  EXPECT_EQ(count, 1);
  // A quoted word is evaluated first and its value is then looked up, so "short" gives a keyword's
  // code while "nokeyword" ends in 4.
  tokenizedscript quoted("\"short\"");
  EXPECT_EQ(getoken(nullptr, quoted.token(0), quoted.chars(), nullptr, &count), 9001);
  tokenizedscript none("\"nokeyword\"");
  EXPECT_EQ(getoken(nullptr, none.token(0), none.chars(), nullptr, &count), 4);
}

}  // namespace
