// shutdown through quit, menuKey and close all windows: the order of the veto, the hand-over, the
// closing of windows and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "externals/xrtneventroutes.h"
#include "media/mediaroutes.h"
#include "platform/core/bigendian.h"
#include "script/cardsendroutes.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/lifecycleroutes.h"
#include "tests/commands/navigationfixture.h"

namespace {

// Records, as one list of texts, what a shutdown does, so that a test can compare the whole order
// at once. The hooks installed by SetUp append to it and answer with the values set below, by
// which a test makes an external, the quit message or a window's closing refuse. A full shutdown
// offers the quit to the externals, closes the windows, sends quitKestravox before the last one
// closes, writes the hand-over if there is one, then releases the print session and the spell
// checker and quits.
std::vector<std::string> calls;
short quitanswer = 0;       // what the last window's quitKestravox handler ends with
SInt16 externalanswer = 0;  // what the externals answer to the quit offer
// What closing a window answers, the same for every window until a test changes it.
short closeanswer = 0;

class Quit : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    calls.clear();
    quitanswer = closeanswer = 0;
    externalanswer = 0;
    if (mainglobals.windlist == nullptr) mainglobals.windlist = NewHandle(0);
    SetHandleSize(mainglobals.windlist, 0);
    mainglobals.windcount = 0;
    mainglobals.launchedfromeditor = 0;
    // Only records the close and answers; the entry leaves the list through dumpcurrent below.
    // Keeping the two apart lets a test see a window stay listed when the shutdown stops.
    lifecyclehooks.closefirst = [] {
      calls.push_back("close " + std::to_string(mainglobals.current.keyserial));
      return closeanswer;
    };
    lifecyclehooks.dumpcurrent = [] { dumpwind(mainglobals.current.window); };
    // Puts the current window's serial in the hand-over, so the recorded number tells which window
    // was current when it was taken, not when it was written.
    lifecyclehooks.takehandover = [](short position, handover* values) {
      values->window = position != 0 ? SInt32(mainglobals.current.keyserial) : 0;  // the window's serial
      return OSErr(noErr);
    };
    lifecyclehooks.writehandover = [](const handover& values) {
      calls.push_back("handover " + std::to_string(values.window));
    };
    lifecyclehooks.quitfile = [] { calls.push_back("quit"); };
    cardsendhooks.send = [](ConstStr255Param message, short, WindowRef) -> short {
      calls.push_back(std::string(reinterpret_cast<const char*>(message + 1), message[0]));
      return quitanswer;
    };
    xrtneventhooks.deliver = [](const void*, SInt16 code, void*) -> SInt16 {
      calls.push_back("offer " + std::to_string(code));
      return externalanswer;
    };
    xrtneventhooks.MyKillSpellChecker = [] { calls.push_back("speller"); };
    mediahooks.MyReleasePrintSession = [] { calls.push_back("print session"); };
  }
  // The hooks and the window list are globals, so both are emptied before the base TearDown for
  // the tests that follow.
  void TearDown() override {
    lifecyclehooks = lifecycleroutes{};
    cardsendhooks = cardsendroutes{};
    xrtneventhooks = xrtneventroutes{};
    mediahooks = mediaroutes{};
    SetHandleSize(mainglobals.windlist, 0);
    mainglobals.windcount = 0;
    mainglobals.current = wind{};
    NavigationTest::TearDown();
  }
  // Serials run from 1 in list order, which is how the "close 1" and "close 2" records are to be
  // read.
  static void openwindows(int count) {
    for (int i = 1; i <= count; ++i) {
      wind entry{};
      entry.keyserial = UInt32(i);
      ASSERT_EQ(addwind(&entry), 0);
    }
  }
  // Marks the program as started by the editor. The settings block is made only if there is none
  // yet, but its first two bytes are set to zero either way.
  static void launchedfromeditor() {
    mainglobals.launchedfromeditor = 1;
    if (mainglobals.settings == nullptr) mainglobals.settings = NewHandleClear(36);
    putbe16(*mainglobals.settings, 0);
  }
};

// Words after quit are ignored, not refused. With no window there is nobody to hear quitKestravox,
// so the offer is followed directly by the end.
TEST_F(Quit, WithNoWindowOpenTheEndComesAtOnce) {
  EXPECT_EQ(run("quit now, please"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017", "print session", "speller", "quit"}));
}

// Window 1 closes without the message; window 2 hears it before its own close, while it can still
// refuse.
TEST_F(Quit, WindowsCloseFrontOfTheListFirstAndTheLastOneHearsQuit) {
  openwindows(2);
  EXPECT_EQ(run("quit"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017", "close 1", "quitKestravox", "close 2", "print session",
                                             "speller", "quit"}));
  EXPECT_EQ(mainglobals.windcount, 0);
}

// The refusal comes after window 1 has gone, so one window is left. The statement answers 0, and
// neither the releases nor the quit follow.
TEST_F(Quit, ExitToKestravoxInTheLastWindowKeepsItOpen) {
  openwindows(2);
  quitanswer = -998;
  EXPECT_EQ(run("quit"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017", "close 1", "quitKestravox"}));
  EXPECT_EQ(mainglobals.windcount, 1);
}

// The editor launch is set up to show that the veto also holds back the hand-over: nothing but the
// offer is recorded.
TEST_F(Quit, AnExternalVetoComesBeforeTheHandOverAndAnyClosing) {
  openwindows(1);
  launchedfromeditor();
  externalanswer = 1;
  EXPECT_EQ(run("quit"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017"}));
  EXPECT_EQ(mainglobals.windcount, 1);
}

TEST_F(Quit, TheEditorGetsTheProjectBackWhenItHandedItOver) {
  launchedfromeditor();
  openwindows(2);
  // The hand-over reads the current window, so the first listed one has to be current before the
  // statement runs.
  ASSERT_TRUE(getnthwind(0, &mainglobals.current));
  // Taken from the front window before it closed, written after the last one closed.
  EXPECT_EQ(run("close all windows and show card"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017", "close 1", "quitKestravox", "close 2", "handover 1",
                                             "print session", "speller", "quit"}));
  calls.clear();
  EXPECT_EQ(run("quit"), 0);
  // With the windows gone, the hand-over comes right after the offer and carries 0 for the window.
  EXPECT_EQ(calls.at(1), "handover 0");
  calls.clear();
  // Ending with "and stop" clears the editor launch, so the print session follows the offer with
  // no hand-over between them.
  EXPECT_EQ(run("close all windows and stop"), 0);
  EXPECT_EQ(mainglobals.launchedfromeditor, 0);
  EXPECT_EQ(calls.at(1), "print session");
}

TEST_F(Quit, AQuitVetoedByTheLastWindowHandsNothingOver) {
  launchedfromeditor();
  openwindows(2);
  quitanswer = -998;
  EXPECT_EQ(run("close all windows and show card"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017", "close 1", "quitKestravox"}));
  // Only window 2 is left from the first run, so it hears quitKestravox at once. It no longer
  // refuses, but its close fails with 51, and again no hand-over is written.
  closeanswer = 51;
  quitanswer = 0;
  calls.clear();
  EXPECT_EQ(run("quit"), 51);
  EXPECT_EQ(calls, (std::vector<std::string>{"offer 2017", "quitKestravox", "close 2"}));
}

// An error such as 51 ends the shutdown at window 1 and becomes the statement's answer; window 2
// is not tried.
TEST_F(Quit, AClosingErrorStopsTheShutdown) {
  openwindows(2);
  closeanswer = 51;
  EXPECT_EQ(run("quit"), 51);
  EXPECT_EQ(calls.back(), "close 1");
  closeanswer = -991;  // a handler went elsewhere: the closing goes on
  calls.clear();
  EXPECT_EQ(run("quit"), 0);
  EXPECT_EQ(calls.back(), "quit");
}

// The letter counts in either case. Another key answers 0 and does nothing, and a word too many
// answers 19, unlike after quit.
TEST_F(Quit, MenuKeyQuitsOnlyForQ) {
  EXPECT_EQ(run("menuKey \"Q\""), 0);
  EXPECT_EQ(calls.back(), "quit");
  calls.clear();
  EXPECT_EQ(run("menuKey \"w\""), 0);
  EXPECT_EQ(run("menuKey \"q\" now"), 19);
  EXPECT_TRUE(calls.empty());
  // The restriction is tested before the externals are offered the quit, so both forms answer 175
  // with nothing recorded.
  setwindowrestricted(1);
  EXPECT_EQ(run("menuKey \"q\""), 175);
  EXPECT_EQ(run("quit"), 175);
  EXPECT_TRUE(calls.empty());
}

// With the life-cycle hooks empty, quit must answer 124 rather than 0, which would claim a
// shutdown that never took place.
TEST_F(Quit, WithoutTheLifeCycleNothingIsReportedDone) {
  lifecyclehooks = lifecycleroutes{};
  EXPECT_EQ(run("quit"), 124);
}

}  // namespace
