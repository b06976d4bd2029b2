// The live work of global property setters, through doubles of the redraw pipeline, the picture
// player, browse-mode input and the platform's events; and every global token reaches a case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pictureroutes.h"
#include "platform/core/bundle.h"
#include "platform/core/clock.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/pstring.h"
#include "platform/gui/eventroutes.h"
#include "properties/globalproperties.h"
#include "properties/propertyget.h"
#include "properties/propertyset.h"
#include "properties/propertytables.h"
#include "render/redrawroutes.h"
#include "shell/browseroutes.h"
#include "shell/initglobs.h"
#include "system/eventtargetroutes.h"
#include "statement.h"
#include "tests/support/tempdir.h"

namespace {

// Runs set statements through comset and checks both the value that reads back and the live work
// it caused. SetUp installs doubles in the hook tables, and these append a line to this shared
// list, so a test can compare which routes were called and in what order. TearDown empties the
// tables again before the base fixture is torn down. The last test leaves statements aside and
// walks the whole token range through lowglobal.
std::vector<std::string> calls;
// The one depth that the ChangeOffScreenDepth double accepts; a test sets it before it sets
// bufferMode.
SInt16 acceptdepth = 0;

class GlobalServices : public StatementTest {
 protected:
  void SetUp() override {
    StatementTest::SetUp();
    installpropertyhooks();
    OpenApplicationResources();
    calls.clear();
    // The hooks are replaced after the base SetUp and installpropertyhooks, so the doubles are
    // what the setters find.
    redrawhooks = redrawroutes{
        [] { calls.push_back("setcontrolidleall"); }, [] { calls.push_back("draweditall"); },
        [] { calls.push_back("drawcurrent"); },
        [](SInt16 bits) -> Boolean {
          calls.push_back("depth " + std::to_string(bits));
          return bits == acceptdepth;
        },
        nullptr};
    picturehooks = pictureroutes{[] { calls.push_back("purgepictbuffer"); }};
    browsehooks = browseroutes{[] { calls.push_back("cleartooltip"); },
                                 [](SInt16 message, Point where) {
                                   calls.push_back("objectcursor " + std::to_string(message) + " " +
                                                   std::to_string(where.h) + "," + std::to_string(where.v));
                                 }};
    eventhooks = eventroutes{};
    eventhooks.flushkeyevents = [] { calls.push_back("flushkeyevents"); };
    // Point lists v before h, so this is v 7 and h 9, and the cursor double, which writes h first,
    // logs "9,7".
    eventhooks.GetMouse = [](Point* where) { *where = Point{7, 9}; };
    mainglobals.maindepth = 32;
  }
  void TearDown() override {
    redrawhooks = redrawroutes{};
    picturehooks = pictureroutes{};
    browsehooks = browseroutes{};
    eventhooks = eventroutes{};
    StatementTest::TearDown();
  }
  short set(const std::string& statement) {
    tokenizedscript s(statement);
    return comset(nullptr, s.token(0), s.chars(), vars);
  }
  // Gives the property as text, or "error" and the code. The value is disposed after its text is
  // copied out, and on an error there is nothing to dispose.
  std::string get(SInt16 token) {
    fred value{};
    if (const short err = lowglobal(token, &value)) return "error " + std::to_string(err);
    std::string text = valuetext(value);
    disposfred(&value);
    return text;
  }
};

TEST_F(GlobalServices, SettersDoTheirLiveWork) {
  struct row {
    const char* statement;
    std::vector<std::string> calls;
  };
  // The second column is the exact sequence of calls. An empty list means that the setting causes
  // no live work in that direction, as when tool tips are turned on and there is none to clear.
  const row rows[] = {
      {"set idleControls to false", {"setcontrolidleall", "draweditall"}},
      {"set quartzPicts to true", {"purgepictbuffer", "draweditall"}},
      {"set showGroups to true", {"drawcurrent"}},
      {"set allowToolTips to false", {"cleartooltip"}},
      {"set allowToolTips to true", {}},
      {"set allowMouseMessages to false", {"cleartooltip"}},
      {"set allowInterrupts to true", {"flushkeyevents"}},
      {"set allowInterrupts to false", {}},
      {"set allowObjectCursors to true", {"objectcursor 2182 9,7"}},
      {"set idleControls to maybe", {}},
  };
  for (const row& r : rows) {
    calls.clear();
    // A locked cursor would hold back the objectcursor call that one of the rows expects.
    mainglobals.lockcursor = 0;
    const short err = set(r.statement);
    // "maybe" is no boolean: the statement answers 15 and no hook is called.
    EXPECT_EQ(err, std::string(r.statement).ends_with("maybe") ? 15 : 0) << r.statement;
    EXPECT_EQ(calls, r.calls) << r.statement;
  }
}

TEST_F(GlobalServices, ObjectCursorsWaitWhileTheCursorIsLocked) {
  mainglobals.lockcursor = 1;
  EXPECT_EQ(set("set allowObjectCursors to true"), 0);
  EXPECT_TRUE(calls.empty());
  // The lock holds back the cursor update, not the setting, which reads back as true.
  EXPECT_EQ(get(4005), "true");
}

TEST_F(GlobalServices, BufferModeKeepsItsDepthUnlessTheBufferChanges) {
  acceptdepth = 16;
  // 256 colours ask for depth 8, which the double refuses. The statement still returns 0, and the
  // mode stays at millions.
  EXPECT_EQ(set("set bufferMode to 256"), 0);
  EXPECT_EQ(get(4055), "millions");
  EXPECT_EQ(set("set bufferMode to thousands"), 0);
  EXPECT_EQ(get(4055), "thousands");
  EXPECT_EQ(calls, (std::vector<std::string>{"depth 8", "depth 16"}));
  // With no route to change the buffer, bw is likewise passed over without an error and thousands
  // remains.
  redrawhooks.ChangeOffScreenDepth = nullptr;
  EXPECT_EQ(set("set bufferMode to bw"), 0);
  EXPECT_EQ(get(4055), "thousands");
}

TEST_F(GlobalServices, IdleTicksMoveTheNextIdle) {
  ASSERT_EQ(set("set idleTicks to 30"), 0);
  // The clock is read after the statement, so ticks may have passed: if the next idle was set to
  // T+30 and the clock now reads T+2, the difference is 28. It can shrink this way but not exceed
  // 30.
  const SInt32 due = mainglobals.nextidle - SInt32(TickCount());
  EXPECT_GE(due, 0);
  EXPECT_LE(due, 30);
}

TEST_F(GlobalServices, DefaultFolderNamesAnExistingFolder) {
  TempDir folder;
  const std::string hfs = PosixPathToHFS(folder.path()).value_or("");
  // A fresh empty handle makes its size the evidence: it stays 0 after a folder is accepted and
  // grows when one is refused.
  mainglobals.resulttext = NewHandle(0);
  ASSERT_EQ(set("set defaultFolder to \"" + hfs + "\""), 0);
  EXPECT_EQ(GetHandleSize(mainglobals.resulttext), 0);
  const std::string path = get(4083);
  ASSERT_NE(path, "none");
  // The path that reads back may be longer than the one given, so the comparison covers just the
  // leading part.
  EXPECT_EQ(path.substr(0, hfs.size()), hfs);
  // A folder that does not exist is reported in the result text, not by the error code, and the
  // former folder is kept.
  ASSERT_EQ(set("set defaultFolder to \"" + hfs + ":none.txt\""), 0);
  EXPECT_GT(GetHandleSize(mainglobals.resulttext), 0);
  EXPECT_EQ(get(4083), path);
  ASSERT_EQ(set("set defaultFolder to empty"), 0);
  EXPECT_EQ(get(4083), "none");
  DisposeHandle(mainglobals.resulttext);
  // Cleared so that mainglobals does not keep a disposed handle.
  mainglobals.resulttext = nullptr;
}

// Every token of the global getter and setter ranges ends in a case, a listed 124, or 43.
TEST_F(GlobalServices, EveryGlobalTokenReachesACaseOrAListedAnswer) {
  initparameters();
  getaddress = [](StringPtr out) {  // the program-linking route, as its subsystem will fill it
    CopyCStringToPascal("eppc://127.0.0.1/Kestravox", out);
    return out;
  };
  for (SInt16 token = 4001; token <= 4315; ++token) {
    fred value{};
    const short err = lowglobal(token, &value);
    if (err == 0) disposfred(&value);
    const bool global = gettergroup(token) == getgroup::global;
    // audioVolume answers 124 by its own row: this system has no such volume.
    if (globalpending(token) || token == 4033) {
      EXPECT_EQ(err, 124) << token;
    } else if (!global) {
      // Tokens of other getter groups may succeed or answer 43 or 54 here, but not 124.
      EXPECT_TRUE(err == 43 || err == 54 || err == 0) << token << " " << err;
    } else {
      EXPECT_NE(err, 124) << token;
      EXPECT_NE(err, 43) << token;
    }
  }
  fred address{};
  ASSERT_EQ(lowglobal(4001, &address), 0);
  // The value's bytes are taken with their length, not read up to a terminating zero.
  EXPECT_EQ(std::string(fredaddr(&address), size_t(getfredsize(&address))), "eppc://127.0.0.1/Kestravox");
  disposfred(&address);
  // Without a route the same token turns from a value into 124.
  getaddress = nullptr;
  EXPECT_EQ(lowglobal(4001, &address), 124);
}

}  // namespace
