// Handler calls and message dispatch: lookup along the path, pass, parameters, function
// handlers, shadowed built-ins, delimiters, levels and the recursion limit.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "commands/functions.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/scriptroutes.h"
#include "script/tokenizer.h"
#include "script/sendmes.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "tests/script/scriptharness.h"
#include "values/fred.h"
#include "values/variables.h"

namespace {

using notes = std::vector<std::string>;

class Dispatch : public ::testing::Test {
 protected:
  scriptharness harness;

  // Runs the script's `test` once, then again with a shortage at each allocation in turn until
  // one runs through: each answers 37 or 0 and leaves nothing behind; the notes are those of the
  // first run and the last.
  void expectshortagesleavenothing(std::string_view script, const notes& expected) {
    harness.setscript(script);
    ASSERT_EQ(harness.send("test"), 0);
    const long handles = LiveHandleCount();
    bool short37 = false;
    for (long allowed = 0;; ++allowed) {
      SimulateMemoryShortage(allowed);
      const short result = harness.send("test");
      SimulateMemoryShortage(-1);
      ASSERT_TRUE(result == 0 || result == 37) << allowed << ": " << result;
      EXPECT_EQ(LiveHandleCount(), handles) << allowed;
      if (result == 0) break;
      short37 = true;
    }
    EXPECT_TRUE(short37);
    EXPECT_EQ(harness.notes, expected);
  }
};

TEST_F(Dispatch, TheFirstHandlerOnThePathRuns) {
  harness.setpath({{2, "on mouseUp\nnote \"button\"\nend mouseUp", "button 1"},
                   {3, "on mouseUp\nnote \"card\"\nend mouseUp", "card 1"}});
  EXPECT_EQ(harness.send("mouseUp"), 0);
  EXPECT_EQ(harness.notes, notes{"button"});
  EXPECT_EQ(harness.builtins, std::vector<std::string>{"note"});
}

TEST_F(Dispatch, PassGoesOnWithParametersEvaluatedAgain) {
  harness.setpath({{2,
                    "function count\nglobal n\nif n is empty then put 0 into n\nput n + 1 into n\nreturn n\nend count\n"
                    "on greet who\nnote \"button\", who\npass greet\nend greet",
                    "b"},
                   {4, "on greet who\nnote \"background\", who\nend greet", "bg"}});
  EXPECT_EQ(harness.send("greet count()"), 0);
  EXPECT_EQ(harness.notes, (notes{"button,1", "background,2"}));
}

// A call site keeps the handler it found, and its later calls run it without a level of the
// send's own; a pass from it must still reach the next script and, past the path, the external
// code on the send's level, round after round alike.
TEST_F(Dispatch, ARememberedFunctionHandlerPassesOnAsTheFirstCallDid) {
  static std::vector<std::string> outside;
  outside.clear();
  scripthooks.xlookup = [](hier*, atom*, const char*, Handle, short* found, fred* value) -> short {
    if (value == nullptr) return 0;  // commands go on to the built-ins
    const level* running = currentlevel();
    *found = 1;
    outside.push_back(std::to_string(running->kind) + " " + std::to_string(mainglobals.levelindex) + " " +
                      std::string(running->text + running->current->offset, size_t(running->current->length)));
    return charstonewfred("x", 1, value);
  };
  harness.setpath({{2,
                    "function f n\nnote \"first\", n\npass f\nend f\nfunction g n\npass g\nend g\n"
                    "on test\nrepeat with i = 1 to 2\nnote f(i) & g(i)\nend repeat\nend test",
                    "b"},
                   {3, "function f n\nreturn n * 10\nend f", "c"}});
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"first,1", "10x", "first,2", "20x"}));
  EXPECT_EQ(outside, (std::vector<std::string>{"6 2 g", "6 2 g"}));
}

TEST_F(Dispatch, AMessageNoScriptHandlesReachesTheBuiltIn) {
  harness.setscript("on other\nend other");
  EXPECT_EQ(harness.send("flush"), 0);
  EXPECT_EQ(harness.builtins, std::vector<std::string>{"flush"});
}

TEST_F(Dispatch, WithoutBuiltInsAnUnhandledCommandIsAnError) {
  harness.setscript("on other\nend other");
  scripthooks.syscom = nullptr;
  EXPECT_EQ(harness.send("flush"), 2);
}

TEST_F(Dispatch, ExternalsComeBeforeTheBuiltIn) {
  harness.setscript("");
  scripthooks.xlookup = [](hier*, atom*, const char*, Handle, short* found, fred*) -> short {
    *found = 1;
    return 0;
  };
  EXPECT_EQ(harness.send("flush"), 0);
  EXPECT_TRUE(harness.builtins.empty());
  scripthooks.xlookup = [](hier*, atom*, const char*, Handle, short* found, fred*) -> short {
    *found = 1;
    return -1000;  // a pass counts as not found
  };
  EXPECT_EQ(harness.send("flush"), 0);
  EXPECT_EQ(harness.builtins, std::vector<std::string>{"flush"});
}

TEST_F(Dispatch, SynonymsFindTheSameHandler) {
  harness.setscript("on putMessage x\nnote \"mine\", x\nend putMessage\non test\nputMsg 4\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes{"mine,4"});
}

TEST_F(Dispatch, BuiltInsNoScriptShadowsSkipThePath) {
  harness.setscript("on test\nbeep\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.builtins, std::vector<std::string>{"beep"});
  // Once a compiled script defines beep, beep statements search the path.
  harness.setpath({{2, "on test\nbeep\nend test", "b"}, {3, "on beep\nnote \"card beep\"\nend beep", "c"}});
  harness.builtins.clear();
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes{"card beep"});
  EXPECT_EQ(harness.builtins, std::vector<std::string>{"note"});
}

// The runner keeps, in a command statement's first token, that its word reaches an ungated
// built-in straight; a script compiled since that handles the word must be found all the same,
// whether it came between two runs or during one.
class PlannedStatements : public Dispatch {
 protected:
  static constexpr SInt16 kBeep = 2009;
  std::array<statementcommand, commandtokens.last - commandtokens.first + 1> ungated{};
  static inline std::function<void()> onbeep;

  void SetUp() override {
    ungated[kBeep - commandtokens.first] = [](hier*, atom*, const char*, Handle) -> short {
      scriptharness::current->builtins.push_back("ungated beep");
      if (onbeep) onbeep();
      return 0;
    };
    scripthooks.ungatedcommands = ungated.data();
    harness.setpath({{2, "on test\nrepeat 3\nbeep\nend repeat\nend test", "b"}, {3, "", "c"}});
  }
  void TearDown() override { onbeep = nullptr; }
  void addcardbeep() { harness.replacescript(1, {3, "on beep\nnote \"card beep\"\nend beep", "c"}); }
};

TEST_F(PlannedStatements, AHandlerCompiledBetweenRunsTakesTheWord) {
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.builtins, std::vector<std::string>(3, "ungated beep"));
  harness.builtins.clear();
  addcardbeep();
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes(3, "card beep"));
  EXPECT_EQ(harness.builtins, std::vector<std::string>(3, "note"));
}

TEST_F(PlannedStatements, AHandlerCompiledDuringARunTakesTheNextRound) {
  onbeep = [this] {
    onbeep = nullptr;
    addcardbeep();
  };
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes(2, "card beep"));
  EXPECT_EQ(harness.builtins, (std::vector<std::string>{"ungated beep", "note", "note"}));
}

// Drawing the updates a send polls for may run scripts (an updateWindow handler) that compile a
// handler of the word: the send that drew them delivers to it.
TEST_F(PlannedStatements, AHandlerCompiledWhileUpdatesAreDrawnTakesTheSendThatDrewThem) {
  static int draws = 0;
  draws = 0;
  static std::function<void()> addhandler;
  addhandler = [this] { addcardbeep(); };
  scripthooks.serviceupdates = [] {
    // The send of `test` draws, then each beep: the second's drawing compiles the handler.
    if (++draws == 3) addhandler();
    if (draws < 3) std::this_thread::sleep_for(std::chrono::milliseconds(40));  // so that the next send draws too
  };
  mainglobals.fgscripttime = 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(40));  // past the first tick
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_GE(draws, 3);
  EXPECT_EQ(harness.notes, notes(2, "card beep"));
  EXPECT_EQ(harness.builtins, (std::vector<std::string>{"ungated beep", "note", "note"}));
}

TEST_F(PlannedStatements, ExternalCodeIsStillAskedFirst) {
  EXPECT_EQ(harness.send("test"), 0);
  scripthooks.xlookup = [](hier*, atom*, const char*, Handle, short* found, fred*) -> short {
    *found = 1;
    scriptharness::current->notes.push_back("external");
    return 0;
  };
  const SInt16 userlevel = mainglobals.userlevel;
  mainglobals.userlevel = 9;  // a level at which code is searched for every word
  EXPECT_EQ(harness.send("test"), 0);
  mainglobals.userlevel = userlevel;
  EXPECT_EQ(harness.notes, notes(3, "external"));
}

// A built-in function that no script handles is computed on the caller's level; external code,
// where a search may find some, is still offered the call first.
TEST_F(Dispatch, ExternalCodeIsOfferedABuiltInFunctionFirst) {
  installfunctionhooks();
  harness.setscript("on test\nnote abs(-2), isNumber(\"x\")\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  scripthooks.xlookup = [](hier*, atom*, const char*, Handle, short* found, fred* value) -> short {
    if (value == nullptr) return 0;
    *found = 1;
    return charstonewfred("external", 8, value);
  };
  EXPECT_EQ(harness.send("test"), 0);
  const SInt16 userlevel = mainglobals.userlevel;
  mainglobals.userlevel = 9;  // a level at which code is searched for every word
  EXPECT_EQ(harness.send("test"), 0);
  mainglobals.userlevel = userlevel;
  EXPECT_EQ(harness.notes, (notes{"2,false", "2,false", "external,external"}));
}

TEST_F(Dispatch, CommandParametersBindByPosition) {
  harness.setscript("on greet who\nnote who\nend greet\non test\ngreet 1 2\ngreet 3, 4\ngreet\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"1", "3", ""}));
}

TEST_F(Dispatch, FunctionHandlers) {
  harness.setscript(
      "function f a, b\nreturn a & \"/\" & b\nend f\n"
      "function g\nend g\n"
      "on test\nnote f(1)\nnote f(1, 2, 3)\nnote g()\nnote f(1 + 1, \"x\")\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"1/", "1/2", "", "2/x"}));
}

// Names accepted by one call are marked in the handler's tokens; later calls, and calls made
// while another call of the same handler binds its values, name their entries alike.
TEST_F(Dispatch, ParameterNamesBindAlikeOnEveryCall) {
  harness.setscript(
      "function f a, b\nreturn a & \"/\" & b\nend f\n"
      "function h a, put\nreturn a\nend h\n"
      "on test\nrepeat 2\nnote f(1, f(2, 3))\nnote f(4)\nnote f(5, 6, 7)\nend repeat\nend test\n"
      "on refused\nnote h(1)\nend refused");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"1/2/3", "4/", "5/6", "1/2/3", "4/", "5/6"}));
  for (int round = 0; round < 2; ++round) {
    mainglobals.errortokenoffset = -1;
    EXPECT_EQ(harness.send("refused"), 97) << round;
  }
}

TEST_F(Dispatch, FunctionArgumentsNeedCommas) {
  harness.setscript("function f a, b\nreturn a\nend f\non test\nnote f(1 2)\nend test");
  EXPECT_EQ(harness.send("test"), 2);
}

TEST_F(Dispatch, ReturnInAFunctionIsItsValueNotTheResult) {
  harness.setscript("function f\nreturn 5\nend f\non test\nnote f()\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes{"5"});
  EXPECT_EQ(GetHandleSize(mainglobals.resulttext), 0);
}

// A function's value is made in its caller's slot: a return line that fails after its value was
// made leaves the slot owning nothing, whether a later return fills it or the call fails.
TEST_F(Dispatch, AReturnLineThatFailsLeavesTheSlotOwningNothing) {
  const std::string longtext = "\"a text too long to be held inline by a value\"";
  harness.setscript("function f\ntry\nreturn " + longtext + " 2\ncatch e\nend try\nreturn 7\nend f\n"
                    "function g\nreturn " + longtext + " 2\nend g\n"
                    "on test\nnote f() + 1\nend test\non bad\nnote 1 + g()\nend bad");
  const long handles = LiveHandleCount();
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes{"8"});
  EXPECT_EQ(harness.send("bad"), 19);
  EXPECT_EQ(mainglobals.exprdepth, -1);
  EXPECT_EQ(LiveHandleCount(), handles);
}

// The table a call leaves comes back to the next call of its handler with its records as that
// call left them, long texts included, in its parameters and its message name (a long name,
// called by spellings that differ): each is emptied as it is filled, by a call that binds
// all its parameters, one that leaves one unbound, or one of another handler.
TEST_F(Dispatch, TextsACallLeftInItsTableAreDroppedAsTheNextCallFillsIt) {
  const std::string name = "padWithALongNameThatNoValueHoldsInline";
  const std::string text = "a text too long to be held inline by a value";
  const std::string quoted = "\"" + text + "\"";
  harness.setscript("function " + name + " a, b\nput a & " + quoted + " into a\nput b & " + quoted +
                    " into b\nreturn a & b\nend " + name + "\n"
                    "on other x\nput x & " + quoted + " into x\nnote x\nend other\n"
                    "on test\nrepeat with i = 1 to 2\nnote " + name + "(" + quoted + ", i)\n"
                    "note PADWITHALONGNAMETHATNOVALUEHOLDSINLINE(i)\nend repeat\nother 5\nend test");
  ASSERT_EQ(harness.send("test"), 0);
  notes expected;
  for (const std::string i : {"1", "2"}) {
    expected.push_back(text + text + i + text);
    expected.push_back(i + text + text);
  }
  expected.push_back("5" + text);
  EXPECT_EQ(harness.notes, expected);
  const long handles = LiveHandleCount();
  harness.notes.clear();
  ASSERT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, expected);
  EXPECT_EQ(LiveHandleCount(), handles);
}

// A caught return line that failed gives no value: a handler that ends after it gives the empty
// text, whether the failed value was a truth value or a long text.
TEST_F(Dispatch, ACaughtFailingReturnLineGivesTheEmptyText) {
  const std::string longtext = "\"a text too long to be held inline by a value\"";
  harness.setscript("function f\ntry\nreturn true 2\ncatch e\nend try\nend f\n"
                    "function g\ntry\nreturn " + longtext + " 2\ncatch e\nend try\nend g\n"
                    "on test\nput f() into x\nput g() into y\n"
                    "note \"[\" & x & \"][\" & y & \"]\" & (x is empty) & (y is empty)\nend test");
  const long handles = LiveHandleCount();
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes{"[][]truetrue"});
  EXPECT_EQ(LiveHandleCount(), handles);
}

TEST_F(Dispatch, HandlerErrors) {
  struct errorcase {
    const char* script;
    short result;
  };
  const errorcase cases[] = {
      {"on test\nnote 1", 17},                          // no end line
      {"on test\nnote 1\nend other", 17},               // ended by another name
      {"on test a b\nend test", 19},                    // names without a comma
      {"on test put\nend test", 97},                    // a reserved word as a name
      {"on test 1a\nend test", 18},                     // no valid name
      {"on test\nexit mousedown\nend test", 33},
      {"on test\nrepeat 2\nif true then exit repeat\nend test", 31},
      {"on test\nrepeat 2\nnote 1\nend test", 36},
  };
  for (const errorcase& c : cases) {
    harness.setscript(c.script);
    mainglobals.errortokenoffset = -1;
    EXPECT_EQ(harness.send("test"), c.result) << c.script;
  }
}

TEST_F(Dispatch, AHandlersEndIsFoundAnewInNewTokens) {
  // The end line is kept per handler between calls; tokens made anew may end it elsewhere, or not at all.
  struct editcase {
    const char* script;
    short result;
    notes noted;
  };
  const editcase cases[] = {
      {"on test\nnote 1\nend test", 0, {"1"}},
      {"on test\nnote 2\nnote 3\nend test", 0, {"2", "3"}},
      {"on test\nnote 4", 17, {}},
      {"on test\nend test", 0, {}},
  };
  for (const editcase& c : cases) {
    harness.setscript(c.script);
    harness.notes.clear();
    EXPECT_EQ(harness.send("test"), c.result) << c.script;
    EXPECT_EQ(harness.send("test"), c.result) << c.script;
    notes twice = c.noted;
    twice.insert(twice.end(), c.noted.begin(), c.noted.end());
    EXPECT_EQ(harness.notes, twice) << c.script;
  }
}

TEST_F(Dispatch, ExitNamesTheRunningHandler) {
  harness.setscript("on mouseUp\nexit mousedown\nend mouseUp");
  EXPECT_EQ(harness.send("mouseUp"), 33);
  harness.setscript("on mouseUp\nexit MOUSEUP\nnote 1\nend mouseUp");
  EXPECT_EQ(harness.send("mouseUp"), 0);
  EXPECT_TRUE(harness.notes.empty());
}

TEST_F(Dispatch, FunctionCalledWithoutParenthesis) {
  harness.setpath({{2, "function f\nreturn 1\nend f", "b"}});
  // A function message whose token is not followed by "(".
  fred slot{};
  Handle text = nullptr;
  PtrToHand("f\r", &text, 2);
  Handle tokens = nullptr;
  tokenize(text, &tokens);
  Handle vars = NewHandle(0);
  EXPECT_EQ(sendmes(harness.entry(0), atoms(tokens), *text, vars, &slot, kSendFunction), 49);
  disposfred(&slot);
  dumpvars(vars);
  DisposeHandle(tokens);
  DisposeHandle(text);
}

TEST_F(Dispatch, AMessageWithoutAPathGoesToTheBuiltIn) {
  Handle text = nullptr;
  PtrToHand("flush\r", &text, 6);
  Handle tokens = nullptr;
  tokenize(text, &tokens);
  Handle vars = NewHandle(0);
  EXPECT_EQ(sendmes(nullptr, atoms(tokens), *text, vars, nullptr, kSendEngine), 0);
  EXPECT_EQ(harness.builtins, std::vector<std::string>{"flush"});
  dumpvars(vars);
  DisposeHandle(tokens);
  DisposeHandle(text);
}

TEST_F(Dispatch, LocalDelimitersPerHandler) {
  const char* script = "on test\nnote item 2 of \"a,b;c\"\nend test";
  harness.setscript(script);
  mainglobals.itemdelimiter = ';';
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(mainglobals.itemdelimiter, ';');
  mainglobals.localdelimiters = 0;
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"b;c", "c"}));
  mainglobals.itemdelimiter = ',';
}

TEST_F(Dispatch, DeepCallsGrowTheLevelStack) {
  harness.setscript("on f n\nif n > 0 then f n - 1\nelse note \"bottom\"\nend f");
  EXPECT_EQ(harness.send("f 100"), 0);
  EXPECT_EQ(harness.notes, notes{"bottom"});
  EXPECT_GE(mainglobals.levelcapacity, 100);
  EXPECT_EQ(mainglobals.levelindex, -1);
}

// Calls of one handler share a layout of their tables while they keep it; a call whose table
// changes (a global declared, a local made) or that has more entries (more arguments)
// has another, and each caller reads its own parameters again once its callee returns.
TEST_F(Dispatch, EveryCallOfAHandlerReadsItsOwnVariables) {
  harness.setscript(
      "function walk n, tag\n"
      "if n is 0 then return tag\n"
      "if n mod 3 is 0 then\nglobal depth\nput n into depth\nend if\n"
      "if n mod 2 is 0 then\nput n * 10 into extra\nput walk(n - 1, tag & n, \"x\", \"y\") into inner\n"
      "else\nput \"-\" into extra\nput walk(n - 1, tag & n) into inner\nend if\n"
      "return n & tag & extra & \"(\" & inner & \")\"\n"
      "end walk\n"
      "on test\nglobal depth\nnote walk(6, \"t\")\nnote depth\nnote walk(1, \"u\")\nend test");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(harness.send("test"), 0) << round;
  }
  const std::string six = "6t60(5t6-(4t6540(3t654-(2t654320(1t65432-(t654321))))))";
  EXPECT_EQ(harness.notes, (notes{six, "3", "1u-(u1)", six, "3", "1u-(u1)"}));
}

// Recursion deep enough to go past every call's table of the descent and back, then an error at
// the bottom: the calls unwind, and the next descent binds and reads its parameters afresh.
TEST_F(Dispatch, AnErrorDeepInARecursionLeavesLaterCallsSound) {
  harness.setscript(
      "function sum n, fail\n"
      "if n is 0 then\nif fail then return sum(\"a\" + 1)\nreturn 0\nend if\n"
      "return n + sum(n - 1, fail)\n"
      "end sum\n"
      "on good\nnote sum(40, false)\nend good\n"
      "on bad\nnote sum(40, true)\nend bad");
  const long handles = LiveHandleCount();
  EXPECT_EQ(harness.send("good"), 0);
  EXPECT_GT(harness.send("bad"), 0);
  EXPECT_EQ(mainglobals.levelindex, -1);
  EXPECT_EQ(harness.send("good"), 0);
  EXPECT_EQ(harness.notes, (notes{"820", "820"}));
  EXPECT_EQ(LiveHandleCount(), handles);
}

TEST_F(Dispatch, UnboundedRecursionStopsWith50AndTheEngineGoesOn) {
  harness.setscript("on f\nf\nend f\non g\nnote 1\nend g");
  EXPECT_EQ(harness.send("f"), 50);
  EXPECT_EQ(mainglobals.levelindex, -1);
  EXPECT_EQ(mainglobals.repeatcount, -1);
  EXPECT_EQ(mainglobals.exprdepth, -1);
  EXPECT_EQ(harness.send("g"), 0);
  EXPECT_EQ(harness.notes, notes{"1"});
}

TEST_F(Dispatch, UnboundedFunctionRecursionStopsWith50) {
  harness.setscript("function f\nreturn f()\nend f\non test\nnote f()\nend test");
  EXPECT_EQ(harness.send("test"), 50);
  EXPECT_EQ(mainglobals.levelindex, -1);
  EXPECT_EQ(mainglobals.exprdepth, -1);
}

// Binding parameters and descending into calls run no statement; the abort request must still
// stop them at the first poll past the limit, not at the end of the statement or the stack.
TEST_F(Dispatch, AbortStopsParameterBindingAndDeepDescent) {
  std::string names = "p1", values = "1";
  for (int i = 2; i <= 101; ++i) {
    names += ",p" + std::to_string(i);
    values += "," + std::to_string(i);
  }
  struct Case {
    const char* what;
    std::string script;
    long limit;
  };
  const Case cases[] = {
      {"binding", "on test\ng " + values + "\nend test\non g\nend g", 40},
      {"descent", "on test\nf " + values + "\nend test\non f " + names + "\nf " + values + "\nend f", 5000},
  };
  for (const Case& c : cases) {
    harness.setscript(c.script);
    harness.statements = 0;
    harness.statementlimit = c.limit;
    EXPECT_EQ(harness.send("test"), 48) << c.what;
    EXPECT_EQ(harness.statements, c.limit + 1) << c.what;
    EXPECT_EQ(mainglobals.levelindex, -1) << c.what;
    EXPECT_EQ(mainglobals.exprdepth, -1) << c.what;
  }
}

// The sends read the abort flag behind the poll word as the runner does: a flag raised with the
// word down stops nothing, neither the call's binding nor a statement, until the word rises.
TEST_F(Dispatch, SendsReadTheAbortFlagBehindThePollWordAsTheRunnerDoes) {
  static SInt16 abort = 0;
  static statementcommand command = nullptr;
  abort = 0;
  command = scripthooks.syscom;
  scripthooks.abortflag = &abort;
  scripthooks.isabort = [] { return short(abort != 0 ? 48 : 0); };
  scripthooks.syscom = [](hier* path, atom* t, const char* text, Handle vars) {
    abort = 1;  // the word is left as it is
    return command(path, t, text, vars);
  };
  raisepollattention();
  harness.setscript("on test\nnote 1\ng 2, 3\nend test\non g a, b\nnote a & b\nend g");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"1", "23"}));
  raisepollattention();
  EXPECT_EQ(harness.send("test"), 48);
  EXPECT_EQ(harness.notes, (notes{"1", "23"}));  // stopped at the send, before its first statement
}

// Binding more parameters than the table's first block holds grows its handle through the memory
// guard: a shortage at any allocation answers 37 and leaves nothing behind.
TEST_F(Dispatch, AShortageWhileBindingManyParametersAnswers37) {
  expectshortagesleavenothing("on test\ng 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\nend test\non g a\nnote a\nend g",
                              notes{"1", "1"});
}

// A message name too long to be held inline and the parameters without an argument are made in
// their variables' own records: a shortage at any of their allocations leaves nothing behind.
TEST_F(Dispatch, AShortageWhileMakingTheNameAndEmptyParametersAnswers37) {
  const std::string name = "aMessageWhoseNameIsLongerThan32Bytes";
  expectshortagesleavenothing("on test\n" + name + " 1\nend test\non " + name + " a, b, c\nnote a & b & c\nend " + name,
                              notes{"1", "1"});
}

// A function call binding into the table its handler's last call laid out makes the name and
// the arguments in place: a shortage at any of their allocations leaves nothing behind either.
TEST_F(Dispatch, AShortageWhileBindingIntoALaidOutTableAnswers37) {
  const std::string name = "aFunctionWhoseNameIsLongerThan32Bytes";
  const std::string call = name + "(i, \"a text too long to be held in line\")";
  expectshortagesleavenothing("on test\nrepeat with i = 1 to 2\nput " + call + " into r\nend repeat\nnote r\n" +
                                  "end test\nfunction " + name + " a, b, c\nreturn a & c\nend " + name,
                              notes{"2", "2"});
}

TEST_F(Dispatch, LoopsOfACallerSurviveTheCalledHandler) {
  harness.setscript(
      "on inner\nrepeat 2 times\nexit inner\nend repeat\nend inner\n"
      "on test\nrepeat with i = 1 to 2\ninner\nnote i\nend repeat\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (notes{"1", "2"}));
  EXPECT_EQ(mainglobals.repeatcount, -1);
}

TEST_F(Dispatch, SlotEntriesAreRefreshedBeforeTheSearch) {
  harness.setpath({{2, "", "b"}, {2, "on test\nnote \"slot\"\nend test", "s"}, {3, "", "c"}});
  // Entry 0 stands for a slot: it is replaced by what the slot (entry 1) holds now.
  harness.entry(0)->slotptr = harness.entry(1);
  harness.entry(1)->slotptr = harness.entry(1);
  const hier original = *harness.entry(0);
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, notes{"slot"});
  // The copy now shares the slot's handles; give entry 0 its own back for disposal.
  *harness.entry(0) = original;
}

TEST_F(Dispatch, LevelsRecordTheRunningStatement) {
  EXPECT_EQ(currentlevel(), nullptr);
  level* pushed = addlevel(1);
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->linedelimiter, 13);
  EXPECT_EQ(pushed->itemdelimiter, 44);
  EXPECT_EQ(pushed->worddelimiter, 32);
  EXPECT_EQ(addlevel(0), pushed);
  deletelevel(1);
  EXPECT_EQ(currentlevel(), nullptr);
}

TEST_F(Dispatch, TheHandlersLevelHoldsTheStatementBeingRun) {
  static std::vector<std::string> seen;
  seen.clear();
  scripthooks.syscom = [](hier* path, atom* command, const char* text, Handle vars) -> short {
    const level* running = currentlevel();
    const bool same = running->script == path && running->current == command && running->variables == vars &&
                      running->text == text;
    seen.push_back(std::to_string(running->kind) + (same ? " same" : " other") + " " +
                   std::to_string(mainglobals.levelindex));
    return 0;
  };
  harness.setscript("on test\nflush\nend test");
  EXPECT_EQ(harness.send("test"), 0);
  // The send's own level (0) and the handler's (1), whose current token is the statement.
  EXPECT_EQ(seen, std::vector<std::string>{"2 same 1"});
  EXPECT_EQ(harness.send("flush"), 0);
  EXPECT_EQ(seen.back(), "1 same 0");
}

TEST(ProtectedScripts, TheFormWordTellsTheForm) {
  auto form = [](std::vector<UInt8> bytes) {
    Handle h = nullptr;
    PtrToHand(bytes.data(), &h, Size(bytes.size()));
    const short result = securescript(h);
    DisposeHandle(h);
    return result;
  };
  EXPECT_EQ(securescript(nullptr), 0);
  EXPECT_EQ(form({0, 'K', 'V', 'P'}), 0);  // under 8 bytes
  EXPECT_EQ(form({'o', 'n', ' ', 'f', 13, 'e', 'n', 'd'}), 0);
  EXPECT_EQ(form({0, 'K', 'V', 'P', 0, 0, 0, 0, 'x'}), 2);
  EXPECT_EQ(form({0, 'K', 'V', 'P', 0xFF, 0xFF, 0xFF, 0xFF}), 3);
  EXPECT_EQ(form({0, 'K', 'V', 'P', 0, 0, 0, 1}), -1);
}

}  // namespace
