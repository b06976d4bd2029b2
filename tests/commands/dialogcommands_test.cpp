// The dialog commands through the dispatch: the busy refusal, and the console as the only way a
// run without a display answers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/console.h"
#include "tests/commands/commandfixture.h"

namespace {

class DialogCommands : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    saved = dialogconsole;
    dialogconsole.readline = [this](std::string* line, bool) {
      if (replies.empty()) return false;
      *line = replies.front();
      replies.erase(replies.begin());
      return true;
    };
    dialogconsole.writeline = [this](std::string_view line) { written.emplace_back(line); };
  }
  void TearDown() override {
    dialogconsole = saved;
    mainglobals.inbackground = 0;
    mainglobals.currentdrag = 0;
    CommandTest::TearDown();
  }
  dialogconsolehooks saved;
  std::vector<std::string> replies;
  std::vector<std::string> written;
};

TEST_F(DialogCommands, NothingIsShownInTheBackgroundWhileADragRuns) {
  mainglobals.inbackground = 1;
  mainglobals.currentdrag = 1;
  for (const char* statement : {"answer \"Go on?\" with \"No\" or \"Yes\"", "ask \"Name?\""}) {
    SCOPED_TRACE(statement);
    setresult("");
    EXPECT_EQ(run(statement), 0);
    EXPECT_EQ(result(), "cannot show a dialog while dragging");
  }
  EXPECT_TRUE(written.empty());
  // In the background alone, or with a drag in front, the dialog is shown.
  mainglobals.currentdrag = 0;
  replies = {"yes"};
  EXPECT_EQ(run("answer \"Go on?\" with \"No\" or \"Yes\""), 0);
  EXPECT_EQ(written.size(), 2u);
}

TEST_F(DialogCommands, RepliesLongerThanAStringAreCut) {
  replies = {std::string(300, 'x')};
  EXPECT_EQ(run("ask \"Name?\""), 0);
  EXPECT_EQ(run("put it"), 0);
  EXPECT_EQ(messagebox(), std::string(254, 'x'));  // what the entry field gives back
}

}  // namespace
