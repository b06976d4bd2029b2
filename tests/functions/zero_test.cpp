// Argument-less functions: the calling forms and modifiers, the input and time values and the
// script and editing state values.
#include <cmath>

#include "commands/statefunctions.h"
#include "commands/inputroutes.h"
#include "commands/timefunctions.h"
#include "funfixture.h"
#include "values/variables.h"

namespace {

class Zero : public FunTest {
 protected:
  void TearDown() override {
    inputhooks = inputroutes{};
    FunTest::TearDown();
  }
};

TEST_F(Zero, CallingForms) {
  EXPECT_EQ(direct("the ticks").count, 2);
  EXPECT_EQ(direct("ticks()").count, 3);
  EXPECT_EQ(direct("ticks").err, 49);
  EXPECT_EQ(direct("ticks(3)").err, 88);
  EXPECT_EQ(direct("windows(long)").err, 88);
  EXPECT_EQ(direct("windows(id").err, 88);
  EXPECT_EQ(direct("mouse(id)").err, 88);
  EXPECT_EQ(direct("machine(short)").count, 4);
  EXPECT_EQ(direct("machine(text)").count, 4);
  EXPECT_EQ(direct("paperSize(inches)").count, 4);
  EXPECT_EQ(direct("windows(id)").count, 4);
  // Through the evaluator both forms give the value.
  EXPECT_EQ(text("the shiftKey"), "up");
  EXPECT_EQ(text("shiftKey()"), "up");
}

TEST_F(Zero, MonitorArguments) {
  EXPECT_EQ(direct("the screenRect of monitor 2").err, 209);
  EXPECT_EQ(direct("screenRect(2)").err, 209);
  EXPECT_EQ(direct("screenRect(1").err, 88);
  EXPECT_EQ(direct("the screenLoc of monitor \"x\"").err, 13);
}

TEST_F(Zero, ClipboardArguments) {
  EXPECT_EQ(direct("clipBoard(object 2)").err, 39);
  EXPECT_EQ(direct("clipBoard(button, 1)").err, 2);
  EXPECT_EQ(direct("clipBoard(text 1)").err, 88);
  EXPECT_EQ(direct("clipBoard(scrapFlavor, number 1)").err, 88);
  EXPECT_EQ(direct("clipBoard(object, \"x\")").err, 13);
}

TEST_F(Zero, AudioWordsAreNotAvailable) {
  for (const char* w : {"the audioDriverVersion", "the audioPlayMode", "the audioStatus", "audioTrackCount()"}) {
    EXPECT_EQ(direct(w).err, 124) << w;
  }
}

TEST_F(Zero, Clocks) {
  const double seconds = std::stod(text("the seconds"));
  EXPECT_GT(seconds, 3.7e9);  // after 2021
  EXPECT_EQ(text("the secs").find('.'), std::string::npos);
  EXPECT_GE(std::stol(text("the ticks")), 0);
  EXPECT_GE(std::stod(text("the milliseconds")), 0);
}

TEST_F(Zero, ClocksNeitherWrapNorTurnNegative) {
  fred v{};
  // 2041: past the 32-bit seconds since 1904.
  ASSERT_EQ(secondstonewfred(SInt64(4400000000), &v), 0);
  EXPECT_EQ(valuetext(v), "4400000000");
  disposfred(&v);
  // 30 days of uptime in microseconds: past 2^31 milliseconds.
  ASSERT_EQ(millisecondstonewfred(SInt64(30) * 86400 * 1000000, &v), 0);
  EXPECT_EQ(valuetext(v), "2592000000");
  disposfred(&v);
}

TEST_F(Zero, InputWithNoDeviceReporting) {
  EXPECT_EQ(text("the mouse"), "up");
  EXPECT_EQ(text("the mouseLoc"), "0,0");
  EXPECT_EQ(text("the mouseClick"), "false");
  EXPECT_EQ(text("the commandKey"), "up");
  EXPECT_EQ(text("the mouseText"), "");
  EXPECT_EQ(text("the doubleClickTime"), "24");
}

TEST_F(Zero, InputThroughTheEventLayer) {
  static Point pending{};
  static int pendingclicks = 0;
  static int flushed;
  flushed = 0;
  inputhooks.button = [] { return short(1); };
  inputhooks.mouselocal = [] { return Point{20, 10}; };
  inputhooks.keymodifiers = [] { return UInt32((1 << 9) | (1 << 12)); };
  inputhooks.takemousedown = [](Point* local) -> short {
    if (pendingclicks == 0) return 0;
    --pendingclicks;
    *local = pending;
    return 1;
  };
  inputhooks.flushmousedowns = [] { ++flushed; };
  EXPECT_EQ(text("the mouse"), "down");
  EXPECT_EQ(text("the mouseLoc"), "10,20");
  EXPECT_EQ(text("the mouseH"), "10");
  EXPECT_EQ(text("the shiftKey"), "down");
  // controlKey is a command word: the evaluator leaves it to the statement; the dispatch takes it.
  EXPECT_EQ(direct("the controlKey").text, "down");
  EXPECT_EQ(text("the optionKey"), "up");
  // clickLoc takes the pending click; the mouseClick after it still reports it, once.
  mainglobals.clickloc = Point{1, 2};
  EXPECT_EQ(text("the clickH"), "2");
  pending = Point{5, 6};
  pendingclicks = 1;
  EXPECT_EQ(text("the clickLoc"), "6,5");
  EXPECT_EQ(text("the mouseClick"), "true");
  EXPECT_EQ(text("the mouseClick"), "false");
  EXPECT_EQ(flushed, 1);
  pendingclicks = 1;
  EXPECT_EQ(text("the mouseClick"), "true");
  EXPECT_EQ(text("the clickV"), "5");
}

TEST_F(Zero, Interrupt) {
  mainglobals.abortrequest = 1;
  EXPECT_EQ(text("the interrupt"), "true");
  EXPECT_EQ(text("the interrupt"), "false");
}

// A text handle for a global field.
Handle texthandle(std::string_view s) {
  Handle h = nullptr;
  PtrToHand(s.data(), &h, Size(s.size()));
  return h;
}

TEST_F(Zero, Params) {
  auto add = [&](const char* name, const char* content, SInt16 position) {
    setvar(name, content);
    reinterpret_cast<varentry*>(*vars)[GetHandleSize(vars) / Size(sizeof(varentry)) - 1].state = position;
  };
  add("other", "x", -1);
  add("m", "doit", 0);
  EXPECT_EQ(text("the params"), "doit ");
  EXPECT_EQ(text("the paramCount"), "0");
  add("a", "a", 1);
  add("b", "b", 2);
  add("c", "c", 3);
  EXPECT_EQ(text("the params"), "doit \"a\",\"b\",\"c\"");
  EXPECT_EQ(text("paramCount()"), "3");
}

TEST_F(Zero, ScriptState) {
  SetHandleSize(mainglobals.resulttext, 0);
  PtrAndHand("busy", mainglobals.resulttext, 4);
  EXPECT_EQ(text("the result"), "busy");
  mainglobals.errorreftext = texthandle("button 1");
  EXPECT_EQ(text("the errorObject"), "");
  EXPECT_EQ(text("the errorOffset"), "");
  mainglobals.errortokenoffset = 3;
  EXPECT_EQ(text("the errorObject"), "button 1");
  EXPECT_EQ(error("the errorOffset"), 51) << "button 1 of no current card";
  mainglobals.errortokenoffset = -1;
  DisposeHandle(mainglobals.errorreftext);
  mainglobals.errorreftext = nullptr;
  mainglobals.traceon = 1;
  EXPECT_EQ(text("the traceIsOn"), "true");
  EXPECT_EQ(text("the traceIsOpen"), "false");
  mainglobals.traceflags = 1;
  EXPECT_EQ(text("the traceIsOpen"), "true");
  mainglobals.traceon = 0;
  mainglobals.traceflags = 0;
  mainglobals.foundtext = texthandle("needle");
  mainglobals.messagetext = texthandle("hello");
  evalhooks.messageboxtext = [] { return mainglobals.messagetext; };  // as start-up routes it
  EXPECT_EQ(text("the foundText"), "needle");
  EXPECT_EQ(text("the msgText"), "hello");
  EXPECT_EQ(text("the foundLine"), "");
  DisposeHandle(mainglobals.foundtext);
  DisposeHandle(mainglobals.messagetext);
  mainglobals.foundtext = mainglobals.messagetext = nullptr;
}

TEST_F(Zero, HistoryLists) {
  const unsigned char records[] = {0, 6, 'c', 'a', 'r', 'd', ' ', '1', 0, 6, 'c', 'a', 'r', 'd', ' ', '2'};
  Handle list = nullptr;
  PtrToHand(records, &list, sizeof records);
  mainglobals.recentlist = list;
  EXPECT_EQ(text("the backList"), "card 1\rcard 2\r");
  // A record longer than the list ends it.
  SetHandleSize(list, 12);
  EXPECT_EQ(text("the backList"), "card 1\r");
  DisposeHandle(list);
  mainglobals.recentlist = nullptr;
  EXPECT_EQ(text("the forthList"), "");
}

TEST_F(Zero, Globals) {
  Handle saved = mainglobals.globalvars;
  mainglobals.globalvars = NewHandle(0);
  EXPECT_EQ(text("the globals"), "");
  for (const char* name : {"alpha", "beta"}) {
    Str255 n;
    SetPascal(n, name);
    varentry e{};
    ASSERT_EQ(lowcreate(n, &e), 0);
    addvars(mainglobals.globalvars, &e);
  }
  EXPECT_EQ(text("the globals"), "alpha,beta");
  dumpvars(mainglobals.globalvars);
  mainglobals.globalvars = saved;
}

TEST_F(Zero, NoFieldOrGraphicIsEdited) {
  for (const char* w : {"the selectedText", "the selectedChunk", "the selectedLine", "the selectedField",
                        "the selectedLoc", "the selectedGraphic", "the frontScripts", "the backScripts"}) {
    EXPECT_EQ(text(w), "") << w;
  }
  EXPECT_EQ(text("the canUndo"), "false");
  EXPECT_EQ(text("the canRedo"), "false");
}

}  // namespace
