// Tool words to tool numbers, with the words each reference uses.
#include <gtest/gtest.h>

#include "properties/tooltable.h"
#include "statement.h"

namespace {

// Each row gives a phrase, the error expected from textotool, the tool number and how many words
// were consumed. The test tokenizes the phrase and hands over its first token. Words that do not
// belong are left unread: "button x" gives 603 and uses one word, while "paint spray can" uses all
// three.
struct toolcase {
  const char* words;
  short err;
  SInt16 tool;
  long used;
};

TEST(ToolWords, KindsToolWordsAndFollowers) {
  const toolcase cases[] = {
      {"browse", 0, 100, 1},
      {"paint brush", 0, 300, 2},
      {"brush", 0, 300, 1},
      {"spray can", 0, 313, 2},
      {"paint spray", 0, 313, 2},
      {"paint spray can", 0, 313, 3},
      {"button checkBox", 0, 404, 2},
      {"btn poly", 0, 401, 2},
      {"button", 0, 603, 1},
      {"button x", 0, 603, 1},
      {"field", 0, 602, 1},
      {"fld scrollingList", 0, 503, 2},
      {"paint", 0, 606, 1},
      {"text", 0, 605, 1},
      {"draw text", 0, 200, 2},
      {"paint text", 0, 314, 2},
      {"draw straight line", 0, 201, 3},
      {"draw straight", 0, 201, 2},
      {"draw", 2, 0, 1},
      {"regular poly", 0, 310, 2},
      {"reg polygon", 0, 310, 2},
      {"regular", 2, 0, 1},
      {"pointer", 0, 601, 1},
      {"draw pointer", 2, 0, 1},
      {"paint pointer", 2, 0, 1},
      {"text oval", 2, 0, 1},
      {"field oval", 2, 0, 1},
      {"chasingArrows", 2, 0, 0},
      {"button chasingArrows", 0, 419, 2},
      {"", 2, 0, 0},
  };
  for (const toolcase& c : cases) {
    tokenizedscript s(c.words);
    // Starts at -1 so that a row expecting 0 words used still fails if the count is not written.
    long used = -1;
    SInt16 tool = 0;
    EXPECT_EQ(textotool(s.token(0), &used, &tool), c.err) << c.words;
    EXPECT_EQ(used, c.used) << c.words;
    // Failing rows carry a filler 0 as their tool, so the number is compared only on success.
    if (c.err == 0) {
      EXPECT_EQ(tool, c.tool) << c.words;
    }
  }
}

}  // namespace
