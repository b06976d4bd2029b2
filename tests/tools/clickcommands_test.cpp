// click, drag and type as scripts write them: their parsing, the event state they set and what
// they hand to the tools and the key dispatch.
#include "commands/clickcommands.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/clickroutes.h"
#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "shell/charcase.h"
#include "shell/globals.h"
#include "tests/support/scripttesting.h"
#include "tests/tools/browsedoubles.h"

namespace {

// Runs script statements through the click, drag and type commands with the hooks they call
// replaced by recorders. run() tokenizes a statement and calls the command; the handletools hook
// then stores its points, sender and the event state of that moment in toolcalls, and the charcase
// hook stores characters in keys. The recorders are lambdas without captures, so what they fill is
// at namespace scope and SetUp has to empty it before a test starts. TearDown puts the saved hooks
// back.
struct toolcall {
  Point start, finish;
  SInt16 sender, simulated;
  EventModifiers modifiers;
};
std::vector<toolcall> toolcalls;
std::vector<SInt16> keys;
short keyresult = 0;

class ClickCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(resetevaluatorstate(), 0);
    vars_ = NewHandle(0);
    toolcalls.clear();
    keys.clear();
    keyresult = 0;
    browse = browsedoubles{};
    saved_ = clickhooks;
    clickhooks.handletools = [](Point start, Point finish, SInt16 sender) -> SInt32 {
      // The simulated flag is copied during the call because the command has cleared it again by
      // the time it returns.
      toolcalls.push_back({start, finish, sender, mainglobals.simulatedclick, mainglobals.theevent.modifiers});
      return 0;
    };
    clickhooks.charcase = [](SInt16 key) {
      keys.push_back(key);
      // keyresult comes back for the second key recorded since the last clear(): with 17, typing
      // abc records a and b and then stops. A test that types twice must empty keys in between.
      return keys.size() == 2 ? keyresult : short(0);
    };
  }
  void TearDown() override {
    DisposeHandle(vars_);
    clickhooks = saved_;
  }
  short run(const char* statement, short (*command)(hier*, atom*, const char*, Handle)) {
    tokenizedscript s(statement);
    return command(nullptr, s.token(0), s.chars(), vars_);
  }
  Handle vars_ = nullptr;
  clickroutes saved_{};
};

TEST_F(ClickCommands, ClickAtAPointRunsTheToolsAsASimulatedClick) {
  EXPECT_EQ(run("click at 30,40 with shiftKey, commandKey", comclick), 0);
  ASSERT_EQ(toolcalls.size(), 1u);
  const toolcall& c = toolcalls[0];
  EXPECT_EQ((std::pair{c.start.h, c.start.v}), (std::pair<SInt16, SInt16>{30, 40}));
  EXPECT_EQ(c.sender, 1);
  EXPECT_EQ(c.simulated, 1);
  EXPECT_EQ(c.modifiers, shiftKey | cmdKey);
  EXPECT_EQ(mainglobals.simulatedclick, 0);
  EXPECT_EQ((std::pair{mainglobals.clickloc.h, mainglobals.clickloc.v}), (std::pair<SInt16, SInt16>{30, 40}));
}

TEST_F(ClickCommands, DragRunsTheToolsFromStartToFinish) {
  EXPECT_EQ(run("drag from 10,10 to 50,60 with optionKey", comdrag), 0);
  ASSERT_EQ(toolcalls.size(), 1u);
  EXPECT_EQ(toolcalls[0].sender, 2);
  EXPECT_EQ(toolcalls[0].finish.h, 50);
  EXPECT_EQ(toolcalls[0].finish.v, 60);
  EXPECT_EQ(toolcalls[0].modifiers, optionKey);
}

struct errorcase {
  const char* statement;
  short (*command)(hier*, atom*, const char*, Handle);
  short error;
};

TEST_F(ClickCommands, MalformedStatementsAreRefused) {
  const errorcase cases[] = {
      {"click 10,10", comclick, 76},
      {"click at 10,10 with", comclick, 2},
      {"click at 10,10 with controlKey", comclick, 2},
      {"click at 10,10 then", comclick, 19},
      {"drag 10,10 to 20,20", comdrag, 46},
      {"drag from 10,10 20,20", comdrag, 7},
  };
  for (const errorcase& c : cases) EXPECT_EQ(run(c.statement, c.command), c.error) << c.statement;
  // Checked once for all the cases: even a statement whose point was read correctly must not reach
  // the tools when its end is wrong.
  EXPECT_TRUE(toolcalls.empty());
}

TEST_F(ClickCommands, TypeHandsEachCharacterToTheKeyDispatchUntilAnError) {
  EXPECT_EQ(run("type \"abc\"", comtype), 0);
  EXPECT_EQ(keys, (std::vector<SInt16>{'a', 'b', 'c'}));
  keys.clear();
  keyresult = 17;
  EXPECT_EQ(run("type \"abc\"", comtype), 17);
  EXPECT_EQ(keys, (std::vector<SInt16>{'a', 'b'}));
  keys.clear();
  // keyresult is still 17 here; an empty string sends no key, so the hook has no chance to return
  // it.
  EXPECT_EQ(run("type \"\"", comtype), 0);
  EXPECT_TRUE(keys.empty());
}

TEST_F(ClickCommands, ACommandKeyThatAMenuTakesIsNotTyped) {
  // Static so that the lambda can use it without a capture, and therefore emptied by hand.
  static std::vector<unsigned char> asked;
  asked.clear();
  clickhooks.menukey = [](unsigned char ch) {
    asked.push_back(ch);
    return short(ch == 'q');
  };
  EXPECT_EQ(run("type \"q\" with commandKey", comtype), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(run("type \"x\" with commandKey", comtype), 0);
  EXPECT_EQ(keys, (std::vector<SInt16>{'x'}));
  EXPECT_EQ(run("type \"q\"", comtype), 0);
  // The last q was typed without commandKey and is missing here: the menus are asked only about
  // command keys.
  EXPECT_EQ(asked, (std::vector<unsigned char>{'q', 'x'}));
}

TEST_F(ClickCommands, TypedKeysBecomeKeyStrokeMessages) {
  clickhooks.charcase = charcase;
  const globalrecord saved = mainglobals;
  // With no field, text graphic or paint object open to take the key, the keyStroke message goes
  // to the card.
  mainglobals.openfield = -1;
  mainglobals.selectedgraphic = -1;
  mainglobals.paintindex = -1;
  EXPECT_EQ(run("type \"a\"", comtype), 0);
  EXPECT_EQ(browse.sent, (std::vector<std::string>{"keyStroke \"a\" card"}));
  mainglobals.selectedgraphic = saved.selectedgraphic;
  mainglobals.paintindex = saved.paintindex;
}

TEST_F(ClickCommands, WithoutTheToolsClickAndTypeAreNotAvailable) {
  // A default clickroutes is what the commands find when the tools have installed nothing; both
  // then return 124.
  clickhooks = clickroutes{};
  EXPECT_EQ(run("click at 1,1", comclick), 124);
  EXPECT_EQ(run("type \"a\"", comtype), 124);
}

TEST_F(ClickCommands, DefaultEndsOfTheClickMessages) {
  mainglobals.contextclick = 1;
  EXPECT_EQ(comcontextclick(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(mainglobals.contextclick, 0);
  mainglobals.fieldobjectclicks = 1;
  comclickfieldobject(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(mainglobals.fieldobjectclicks, 0);
  // The value is 0 at this point, so the 1 that follows comes from the double click command.
  comdblclickfieldobject(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(mainglobals.fieldobjectclicks, 1);
  EXPECT_EQ(comreturn(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(comentermsg(nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
