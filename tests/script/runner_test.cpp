// Statement runner: every statement form run as a small script, with the notes it leaves and its
// result.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/memory.h"
#include "script/keywords.h"
#include "script/repeatstack.h"
#include "script/scriptroutes.h"
#include "script/statementplan.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "tests/script/scriptharness.h"
#include "values/fred.h"

namespace {

// One row of the statement table. The body is wrapped into a handler and sent, and both outcomes
// are compared: the number the send returns, with 0 for a script that ran through, and the notes.
// A script that fails partway still owes the notes left before the failure, so ThenLineThenEndIf
// expects 29 together with the note 1.
struct runcase {
  const char* name;
  const char* body;  // the lines of `on test`
  short result;
  // One entry for each note command, with the values of one command joined by commas: note a, b, c
  // with 1, 10 and 11 gives the single entry 1,10,11. Empty values keep their comma, which is why
  // LocalLeavesEmpty expects a lone comma.
  std::vector<std::string> notes;
};

// GoogleTest builds a new fixture for each row, so the harness and its notes start fresh. The
// counters in mainglobals are global, so the test checks that each script leaves them at rest.
class RunnerTest : public ::testing::TestWithParam<runcase> {
 protected:
  scriptharness harness;

  // The body needs no line break at its end, as one is added here. A body that leaves a structure
  // open therefore runs on into the end test line, and the runner has to answer that with an
  // error: 36 for an open loop that runs, 21 for a skipped one, 142 for a switch, 143 for a try.
  short run(const std::string& body) {
    harness.setscript("on test\n" + body + "\nend test\n");
    return harness.send("test");
  }
};

// Runs one row and then looks for leftovers. The checks at the end hold for failing scripts too,
// so an error or an exit has to close the loops, switches and tries it leaves behind.
TEST_P(RunnerTest, RunsTheScript) {
  const runcase& c = GetParam();
  EXPECT_EQ(run(c.body), c.result);
  EXPECT_EQ(harness.notes, c.notes);
  // At rest these levels read -1, while trydepth reads 0. ExitRepeatFromSwitch shows why they are
  // checked together: one exit repeat leaves a switch and the loop around it, and both counts have
  // to come back.
  EXPECT_EQ(mainglobals.repeatcount, -1);
  EXPECT_EQ(mainglobals.switchcount, -1);
  EXPECT_EQ(mainglobals.trydepth, 0);
  EXPECT_EQ(mainglobals.levelindex, -1);
  EXPECT_EQ(mainglobals.exprdepth, -1);
}

// Rows go by statement, with working forms beside the error numbers of broken ones. A loop
// variable keeps its last value and is not stepped past it: RepeatDownTo notes 1 after the loop,
// and RepeatToTheLastInteger ends at 2147483647 without overflowing. A loop with no rounds leaves
// its variable alone, so RepeatWithSkipped still notes 7. In a switch a matching case runs on into
// the next ones until exit switch, so SwitchFallsThrough notes 1 and 2. throw 0 is no error, and
// the script goes on.
const runcase kStatements[] = {
    // Declarations.
    {"EnumCounts", "enum a, b = 10, c\nnote a, b, c", 0, {"1,10,11"}},
    {"EnumAlone", "enum x\nnote x", 0, {"1"}},
    {"LocalLeavesEmpty", "local a, b = 5\nnote a, b", 0, {","}},
    {"LocalOfAGlobalName", "global q\nlocal q", 2, {}},
    {"GlobalOfALocal", "put 1 into a\nglobal a", 40, {}},
    {"GlobalSeparator", "global a b", 39, {}},
    {"EnumSeparator", "enum a; b", 39, {}},
    {"LocalOfAReservedWord", "local put", 97, {}},
    // if.
    {"IfThenOneLine", "if true then note 1\nnote 2", 0, {"1", "2"}},
    {"IfFalseOneLine", "if false then note 1\nnote 2", 0, {"2"}},
    {"ElseOnTheNextLine", "if true then note 1\nelse note 2\nnote 3", 0, {"1", "3"}},
    {"ElseTaken", "if false then note 1\nelse note 2\nnote 3", 0, {"2", "3"}},
    {"ElseOnTheSameLine", "if false then note 1 else note 2", 0, {"2"}},
    {"MultiLine", "if true then\nnote 1\nnote 2\nend if\nnote 3", 0, {"1", "2", "3"}},
    {"MultiLineFalse", "if false then\nnote 1\nend if\nnote 3", 0, {"3"}},
    {"MultiLineElse", "if false then\nnote 1\nelse\nnote 2\nend if\nnote 3", 0, {"2", "3"}},
    {"MultiLineThenSingleElse", "if false then\nnote 1\nelse note 2\nnote 3", 0, {"2", "3"}},
    {"ElseIfChain", "put 2 into x\nif x = 1 then note 1\nelse if x = 2 then note 2\nelse note 3\nnote 4", 0, {"2", "4"}},
    {"NestedMultiLine", "if true then\nif false then\nnote 1\nelse\nnote 2\nend if\nnote 3\nend if", 0, {"2", "3"}},
    {"ThenLineThenEndIf", "if true then note 1\nend if", 29, {"1"}},
    {"MultiLineElseWithoutEndIf", "if false then\nnote 1\nelse\nnote 2", 26, {}},
    {"MultiLineThenWithoutEndIf", "if true then\nnote 1", 26, {}},
    {"NoThen", "if true note 1", 25, {}},
    {"ElseAlone", "else note 1", 28, {}},
    {"EndIfWordsAfter", "if true then\nnote 1\nend if now", 19, {"1"}},
    {"ConditionNoBoolean", "if \"abc\" then note 1", 15, {}},
    {"SingleLineRepeat", "if true then repeat 2 times\nnote 1\nend repeat\nnote 2", 0, {"1", "1", "2"}},
    // repeat.
    {"RepeatTimes", "repeat 3 times\nnote 1\nend repeat", 0, {"1", "1", "1"}},
    {"RepeatForCount", "repeat for 2\nnote 1\nend repeat", 0, {"1", "1"}},
    {"RepeatZeroTimes", "repeat 0 times\nnote 1\nend repeat\nnote 2", 0, {"2"}},
    {"RepeatNegative", "repeat -1 times\nnote 1\nend repeat", 24, {}},
    {"RepeatDownTo", "repeat with i = 5 down to 1\nnote i\nend repeat\nnote i", 0, {"5", "4", "3", "2", "1", "1"}},
    {"RepeatUpTo", "repeat with i = 1 to 3\nnote i\nend repeat", 0, {"1", "2", "3"}},
    {"RepeatToTheLastInteger", "repeat with i = 2147483646 to 2147483647\nnote i\nend repeat", 0,
     {"2147483646", "2147483647"}},
    {"RepeatDownToTheFirstInteger", "repeat with i = -2147483647 down to -2147483648\nend repeat\nnote i", 0,
     {"-2147483648"}},
    {"RepeatWithSkipped", "put 7 into i\nrepeat with i = 1 to 0\nnote i\nend repeat\nnote i", 0, {"7"}},
    {"RepeatWithNoEquals", "repeat with i 1 to 3\nend repeat", 22, {}},
    {"RepeatWithNoTo", "repeat with i = 1 3\nend repeat", 7, {}},
    {"RepeatWhile", "put 0 into i\nrepeat while i < 3\nput i + 1 into i\nnote i\nend repeat", 0, {"1", "2", "3"}},
    {"RepeatUntil", "put 0 into i\nrepeat until i = 2\nput i + 1 into i\nend repeat\nnote i", 0, {"2"}},
    {"RepeatWhileFalse", "repeat while false\nnote 1\nend repeat\nnote 2", 0, {"2"}},
    {"RepeatForeverExit", "repeat forever\nnote 1\nexit repeat\nend repeat\nnote 2", 0, {"1", "2"}},
    {"ExitRepeatInsideIf",
     "repeat with i = 1 to 5\nif i = 3 then exit repeat\nnote i\nend repeat\nnote \"out\"", 0, {"1", "2", "out"}},
    {"ExitRepeatInsideMultiLineIf",
     "repeat with i = 1 to 5\nif i = 2 then\nexit repeat\nend if\nnote i\nend repeat\nnote i", 0, {"1", "2"}},
    {"NextRepeat", "repeat with i = 1 to 3\nif i = 2 then next repeat\nnote i\nend repeat", 0, {"1", "3"}},
    {"NestedLoops", "repeat with i = 1 to 2\nrepeat with j = 1 to 2\nnote i & j\nend repeat\nend repeat", 0,
     {"11", "12", "21", "22"}},
    {"ExitRepeatWithoutLoop", "exit repeat", 31, {}},
    {"NextRepeatWithoutLoop", "next repeat", 35, {}},
    {"ExitRepeatInIfWithoutLoop", "if true then exit repeat", 31, {}},
    {"NextWithoutRepeat", "next line", 34, {}},
    {"EndRepeatWithoutLoop", "end repeat", 29, {}},
    {"EndRepeatWordsAfter", "repeat 2 times\nend repeat now", 19, {}},
    {"LoopLeftOpen", "repeat 2 times\nnote 1", 36, {"1"}},
    {"SkippedLoopWithoutEnd", "repeat 0 times\nnote 1", 21, {}},
    {"EndIfAlone", "end if", 29, {}},
    {"EndOtherNameIsNoHandlerEnd", "note 1\nend foo", 17, {}},
    // repeat for each.
    {"EachItemTrailingDelimiter", "put \"a,b,c,\" into v\nrepeat for each item x in v\nnote x\nend repeat\nnote v", 0,
     {"a", "b", "c", "a,b,c,"}},
    {"EachItemDelimiterAndBlanks", "put \"a,b, \" into v\nrepeat for each item x in v\nnote x\nend repeat", 0,
     {"a", "b"}},
    {"EachItemEmpty", "put empty into v\nrepeat for each item x in v\nnote x\nend repeat\nnote 1", 0, {"1"}},
    {"EachLineOnlyBlanks", "put \"  \" & return into v\nrepeat each line x in v\nnote x\nend repeat\nnote 1", 0, {"1"}},
    {"EachWord", "put \"one  two\" into v\nrepeat for each word w in v\nnote w\nend repeat", 0, {"one", "two"}},
    {"EachWordQuoted", "put \"  \" & quote & \"a b\" & quote & \" c\" into v\nrepeat for each word w in v\nnote w\nend repeat",
     0, {"\"a b\"", "c"}},
    {"EachWordOnlySpaces", "put \"   \" into v\nrepeat for each word w in v\nnote w\nend repeat\nnote 1", 0, {"1"}},
    {"EachLineEmptyLast",
     "put \"x\" & return & \"y\" & return & return into v\nrepeat for each line x in v\nnote x\nend repeat", 0,
     {"x", "y", ""}},
    {"EachLineTrailingSpaces", "put \"abc  \" into v\nrepeat for each line x in v\nnote x\nend repeat\nnote v", 0,
     {"abc  ", "abc  "}},
    {"EachChar", "put \"ab\" into v\nrepeat for each char c in v\nnote c\nend repeat", 0, {"a", "b"}},
    {"EachCharOfNumber", "put 12 into v\nrepeat for each character c in v\nnote c\nend repeat", 0, {"1", "2"}},
    {"EachExitRepeat", "put \"a,b,c\" into v\nrepeat for each item x in v\nif x = \"b\" then exit repeat\nnote x\nend repeat",
     0, {"a"}},
    {"EachBadChunk", "put 1 into v\nrepeat for each card x in v\nend repeat", 4, {}},
    {"EachNoIn", "put 1 into v\nrepeat for each item x v\nend repeat", 5, {}},
    {"EachNoVariable", "repeat for each item x in nosuch\nend repeat", 16, {}},
    // The source is a variable's value read in place: a literal is none, and an expression ends
    // the statement after its first variable.
    {"EachLiteralSource", "repeat for each word w in \"some literal words\"\nnote w\nend repeat", 16, {}},
    {"EachExpressionSource", "put \"a\" into a\nput \"b\" into b\nrepeat for each char c in a & b\nnote c\nend repeat", 19, {}},
    // switch.
    {"SwitchFallsThrough", "put 1 into x\nswitch x\ncase 1\nnote 1\ncase 2\nnote 2\nend switch\nnote 3", 0,
     {"1", "2", "3"}},
    {"SwitchSecondCase", "put 2 into x\nswitch x\ncase 1\nnote 1\ncase 2\nnote 2\nend switch", 0, {"2"}},
    {"SwitchExit", "put 1 into x\nswitch x\ncase 1\nnote 1\nexit switch\ncase 2\nnote 2\nend switch\nnote 3", 0,
     {"1", "3"}},
    {"SwitchNoMatch", "switch 9\ncase 1\nnote 1\nend switch\nnote 3", 0, {"3"}},
    {"SwitchCaseText", "switch \"B\"\ncase \"a\"\nnote 1\ncase \"b\"\nnote 2\nend switch", 0, {"2"}},
    {"SwitchConditions", "put 5 into x\nswitch\ncase x > 10\nnote 1\ncase x > 3\nnote 2\ncase x > 0\nnote 3\nend switch", 0,
     {"2", "3"}},
    {"SwitchConditionNoBoolean", "switch\ncase \"abc\"\nnote 1\nend switch", 15, {}},
    {"SwitchExitInsideIf", "switch 1\ncase 1\nif true then exit switch\nnote 1\nend switch\nnote 2", 0, {"2"}},
    {"SwitchInLoop",
     "repeat with i = 1 to 2\nswitch i\ncase 1\nnote \"one\"\nexit switch\ncase 2\nnote \"two\"\nend switch\nend repeat",
     0, {"one", "two"}},
    {"ExitRepeatFromSwitch", "repeat 3 times\nswitch 1\ncase 1\nexit repeat\nend switch\nend repeat\nnote 1", 0, {"1"}},
    {"SwitchUnclosed", "switch 1\ncase 1\nnote 1", 142, {}},
    {"ExitSwitchWithoutSwitch", "exit switch", 214, {}},
    {"EndSwitchWithoutSwitch", "end switch", 29, {}},
    // try, catch, throw.
    {"ThrowSeven", "throw 7", 7, {}},
    {"ThrowZero", "throw 0\nnote 1", 0, {"1"}},
    {"ThrowAlone", "throw\nnote 1", 0, {"1"}},
    {"TryCatch", "try\nthrow 7\nnote 1\ncatch e\nnote \"caught\", e\nend try\nnote e", 0, {"caught,7", "7"}},
    {"TryWithoutError", "try\nnote 1\ncatch e\nnote 2\nend try\nnote e", 0, {"1", "0"}},
    {"TryCatchesCommandError", "try\nput 1 into\ncatch e\nnote e\nend try", 0, {"18"}},
    {"OnlyFirstCatchRuns", "try\nthrow 9\ncatch a\nnote a\ncatch b\nnote b\nend try\nnote b", 0, {"9", "0"}},
    {"TryAroundLoop", "try\nrepeat 3 times\nthrow 5\nend repeat\ncatch e\nend try\nnote e", 0, {"5"}},
    {"ExitInsideTry", "try\nexit test\ncatch e\nend try\nnote 1", 0, {}},
    {"CatchIntoAChunk", "put \"a,b,c\" into v\ntry\nthrow 4\ncatch item 2 of v\nend try\nnote v", 0, {"a,4,c"}},
    {"CatchUnclosed", "catch e", 143, {}},
    {"TryUnclosed", "try\nnote 1", 143, {}},
    // Leaving handlers.
    {"ExitHandler", "note 1\nexit test\nnote 2", 0, {"1"}},
    {"ExitHandlerCase", "exit TEST", 0, {}},
    {"ExitScript", "exit script\nnote 2", 0, {}},
    {"ExitOther", "exit other", 33, {}},
    {"PassOther", "pass other", 30, {}},
    {"ExitToTop", "exit to kestravox", -998, {}},
    {"ExitToTopWordsAfter", "exit to kestravox now", 19, {}},
    {"DropVerdictOutsideDrop", "accept drop\nignore\nnote 1", 0, {"1"}},
    // Commands.
    {"CommandError", "put 1 + into x", 16, {}},
};

// A new row becomes a test of its own, listed under its name. GoogleTest wants these names unique
// and made of letters, digits or underscores, so a row's name can hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Statements, RunnerTest, ::testing::ValuesIn(kStatements),
                         [](const ::testing::TestParamInfo<runcase>& info) { return std::string(info.param.name); });

// For tests that need more than one body and a result: several handlers, globals read back after
// the run, hooks put in place of the harness's, or the same script sent twice.
class Runner : public ::testing::Test {
 protected:
  scriptharness harness;
};

// Reading the characters of a number needs its text, here 0.25, but that must not turn the stored
// value into text. The loop notes the four characters, and the record must still have the double
// format afterwards.
TEST_F(Runner, ForEachLeavesANumberSourceANumber) {
  harness.setscript("on test\nglobal v\nput 1/4 into v\nrepeat for each char c in v\nnote c\nend repeat\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"0", ".", "2", "5"}));
  // v is declared global in the script so that its record can still be looked up after the handler
  // has ended.
  Handle record = harness.globalrecord("v");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(reinterpret_cast<fred*>(*record)->format, kFredDouble);
}

// The loop reads the variable afresh in each round instead of walking a copy. The first round
// notes a and replaces the value with a,z,q, so the second item is now z and the third q. A copy
// taken at the start would give a and b.
TEST_F(Runner, ForEachSeesChangesOfTheSource) {
  harness.setscript(
      "on test\nput \"a,b\" into v\nrepeat for each item x in v\nnote x\nif x = \"a\" then put \"a,z,q\" into v\n"
      "end repeat\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"a", "z", "q"}));
}

// return ends the handler, so note 1 is not reached. The value 5 goes to the result text and not
// to the number send returns, which stays 0 because nothing failed.
TEST_F(Runner, ReturnInACommandHandlerSetsTheResult) {
  harness.setscript("on test\nreturn 5\nnote 1\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_TRUE(harness.notes.empty());
  // The text in a handle is measured by the handle's size, not by a closing zero, so the string is
  // built with an explicit length.
  EXPECT_EQ(std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext))), "5");
}

// Both handlers declare g and so work on one value: reader notes the 5 that test put there, and
// test notes the 6 that reader left. The last check reads the value again after the script has
// ended.
TEST_F(Runner, GlobalsAreShared) {
  harness.setscript(
      "on test\nglobal g\nput 5 into g\nreader\nnote g\nend test\non reader\nglobal g\nnote g\nput 6 into g\nend "
      "reader\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(harness.global("g"), "6");
}

// test names neither x nor y in a declaration of its own. The bare globals statement makes both
// visible, so the note gives 1,2. setter has to run first, as it declares the two and fills them.
TEST_F(Runner, GlobalsStatementDeclaresEveryGlobal) {
  harness.setscript("on setter\nglobal x, y\nput 1 into x\nput 2 into y\nend setter\non test\nsetter\nglobals\nnote x, y\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"1,2"}));
}

// Counting starts at 1, an explicit value resets it, and the next name goes on from there: e1 is
// 1, e2 is 7, e3 is 8. In the second script p is already a local through put, so declaring it
// global fails with 40, as in the GlobalOfALocal row.
TEST_F(Runner, EnumGlobalSetsGlobals) {
  harness.setscript("on test\nenum global e1, e2 = 7, e3\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.global("e1"), "1");
  EXPECT_EQ(harness.global("e2"), "7");
  EXPECT_EQ(harness.global("e3"), "8");
  harness.setscript("on test\nput 1 into p\nenum global p\nend test\n");
  EXPECT_EQ(harness.send("test"), 40);
}

// While a drop is being received the verdict ends the script at once. The send returns -998, the
// same number as exit to kestravox, and note 1 does not run. Outside a drop the same kind of
// statement lets the script go on, as the DropVerdictOutsideDrop row shows.
TEST_F(Runner, DropVerdictWhileReceiving) {
  mainglobals.dropreceiving = 1;
  harness.setscript("on test\nrefuse drop\nnote 1\nend test\n");
  EXPECT_EQ(harness.send("test"), -998);
  EXPECT_EQ(mainglobals.dropverdict, 2154);
  EXPECT_TRUE(harness.notes.empty());
  // mainglobals outlives the test, so both fields go back to 0 for the tests that follow.
  mainglobals.dropreceiving = 0;
  mainglobals.dropverdict = 0;
}

// A bare repeat has no end of its own, so only the limit of 100 statements stops it. The stop
// comes back as 48 and must close the loop it interrupted, which the repeatcount check confirms.
TEST_F(Runner, AbortStopsTheScript) {
  harness.statementlimit = 100;
  harness.setscript("on test\nrepeat\nend repeat\nend test\n");
  EXPECT_EQ(harness.send("test"), 48);
  EXPECT_EQ(mainglobals.repeatcount, -1);
}

// What the runner services before each statement.
struct polls {
  int cursor = 0;
  SInt32 lastcursor = 0;
  int sound = 0;
  int flush = 0;
};
// Kept outside the test so that the hook lambdas, which capture nothing, can count into it. The
// test clears it before it sets the hooks.
polls polled;

// The script has two statements, and both are followed in the counts: sound and flush are serviced
// twice. The cursor is stepped once, because the first step takes busycursor back to 0 and the
// second statement finds nothing to do.
TEST_F(Runner, ServicesBusyCursorSoundAndFlushes) {
  polled = polls{};
  scripthooks.animatedcursor = [](SInt32 cursor, SInt32) {
    ++polled.cursor;
    polled.lastcursor = cursor;
  };
  // This question and flushpending are answered with yes for the whole run, so the work behind
  // them is due at both statements.
  scripthooks.soundisplaying = [] { return short(1); };
  scripthooks.checksound = [](UInt32) { ++polled.sound; };
  scripthooks.flushpending = [] { return short(1); };
  scripthooks.checkflush = [](UInt32) { ++polled.flush; };
  mainglobals.busycursor = 1;
  harness.setscript("on test\nnote 1\nnote 2\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(polled.cursor, 1);
  EXPECT_EQ(polled.lastcursor, 13);
  EXPECT_EQ(mainglobals.busycursor, 0);
  EXPECT_EQ(polled.sound, 2);
  EXPECT_EQ(polled.flush, 2);
}

// A hook with a flag is asked only while the flag is up: a flag raised before a statement that
// sends nothing still stops the script after that statement.
TEST_F(Runner, AnAbortFlagRaisedBeforeAStatementStopsTheScriptAfterIt) {
  // Static because the hook lambdas capture nothing. The initializer runs once per program, so the
  // line below resets the value for a repeated run of the test.
  static SInt16 raised = 0;
  raised = 0;
  scripthooks.abortflag = &raised;
  // Reading the flag also lowers it, so one abort is reported once. The final check that raised is
  // 0 shows that the runner really asked.
  scripthooks.isabort = [] { return short(std::exchange(raised, 0) != 0 ? 48 : 0); };
  scripthooks.animatedcursor = [](SInt32, SInt32) { raised = 1; };
  // Makes the runner call animatedcursor ahead of the only statement, and that hook raises the
  // flag. The statement is a declaration, so no send comes between the flag and the stop.
  mainglobals.busycursor = 1;
  harness.setscript("on test\nglobal g\nend test\n");
  EXPECT_EQ(harness.send("test"), 48);
  EXPECT_EQ(raised, 0);
}

// Once every polled flag is down the runner reads none of them; a flag raised in the middle of a
// run, with the attention word after it, is polled after the statement that raised it.
TEST_F(Runner, AFlagRaisedAfterThePollsWentQuietStopsTheScriptAfterItsStatement) {
  static SInt16 abort = 0;
  static SInt16 sound = 0;
  // Counts the questions of both hooks together. The sound flag stays down, so the one question
  // expected at the end is the abort's, asked after the third note.
  static int asked = 0;
  static int sends = 0;
  static statementcommand command = nullptr;
  abort = sound = 0;
  asked = sends = 0;
  // The harness's function has to be saved before the hook is replaced further down; taken
  // afterwards, the wrapper would call itself without end.
  command = scripthooks.syscom;
  scripthooks.abortflag = &abort;
  scripthooks.isabort = [] {
    ++asked;
    return short(std::exchange(abort, 0) != 0 ? 48 : 0);
  };
  scripthooks.soundflag = &sound;
  scripthooks.soundisplaying = [] {
    ++asked;
    return short(0);
  };
  // Runs the real command first and raises the abort afterwards, so the third note is still
  // recorded. Six rounds are asked for and three are noted, which shows that the stop falls right
  // after the statement that raised it.
  scripthooks.syscom = [](hier* path, atom* t, const char* text, Handle vars) {
    const short result = command(path, t, text, vars);
    if (++sends == 3) {
      abort = 1;
      // Has to follow the flag: with the polled flags down the runner reads none of them, and this
      // call is what makes it look again.
      raisepollattention();
    }
    return result;
  };
  harness.setscript("on test\nrepeat with i = 1 to 6\nnote i\nend repeat\nend test\n");
  EXPECT_EQ(harness.send("test"), 48);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(asked, 1);
}

// The speech is polled once after every statement that sends, commands run in line and full
// sends alike, and after none that does not (an if).
TEST_F(Runner, TheSpeechIsPolledOnceAfterEveryStatementThatSends) {
  static SInt16 speaking = 0;
  static int checked = 0;
  // Stays up for the whole run, so that every poll that is due reaches checkspeech and can be
  // counted.
  speaking = 1;
  scripthooks.soundflag = &speaking;
  scripthooks.checkspeech = [] { ++checked; };
  // A statement is planned at its first run: from the second round put runs in line, while wait,
  // with no function of its own, still takes the full send.
  static std::array<statementcommand, commandtokens.last - commandtokens.first + 1> ungated{};
  ungated[tkput - commandtokens.first] = scripthooks.syscom;
  scripthooks.ungatedcommands = ungated.data();
  raisepollattention();
  harness.setscript(
      "on test\nrepeat 2 times\nwait 0\nput 1 into x\nend repeat\nif x is 1 then put 4 into x\nnote x\nend test\n");
  checked = 0;
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"4"}));
  // The order tells that both paths reach the built-ins the same way: wait by the full send, put
  // in line, with no gap or repeat between them. The if line sends nothing and leaves no entry.
  EXPECT_EQ(harness.builtins, (std::vector<std::string>{"wait", "put", "wait", "put", "put", "note"}));
  // Twice wait and put (the last of its round, before the end repeat line), the then-part's put,
  // note, and the send of test itself.
  EXPECT_EQ(checked, 7);
  // The hooks are global, so they are cleared here, or later tests would run commands through this
  // table.
  scripthooks.ungatedcommands = nullptr;
  scripthooks.checkspeech = nullptr;
  scripthooks.soundflag = nullptr;
}

// An abort raised by the last statement of a loop's body stops the loop before its end repeat line
// starts another round, whichever loop it is.
TEST_F(Runner, AnAbortRaisedByALoopsLastStatementStopsTheLoopThere) {
  static SInt16 abort = 0;
  static int sends = 0;
  static statementcommand command = nullptr;
  command = scripthooks.syscom;
  scripthooks.abortflag = &abort;
  scripthooks.isabort = [] { return short(std::exchange(abort, 0) != 0 ? 48 : 0); };
  static std::array<statementcommand, commandtokens.last - commandtokens.first + 1> ungated{};
  ungated[tkput - commandtokens.first] = [](hier* path, atom* t, const char* text, Handle vars) {
    const short result = command(path, t, text, vars);
    if (++sends == 4) {
      abort = 1;
      raisepollattention();
    }
    return result;
  };
  scripthooks.ungatedcommands = ungated.data();
  for (const char* loop : {"repeat with i = 1 to 6", "repeat 6 times", "repeat for each item i in s"}) {
    SCOPED_TRACE(loop);
    // One harness serves all three loops, so the flag, the count and the recorded commands have to
    // start over each time.
    abort = 0;
    sends = 0;
    harness.builtins.clear();
    harness.setscript(std::string("on test\nput \"1,2,3,4,5,6\" into s\n") + loop + "\nput 1 into x\nend repeat\nend test\n");
    EXPECT_EQ(harness.send("test"), 48);
    // The put before the loop and three rounds'.
    EXPECT_EQ(harness.builtins, std::vector<std::string>(4, "put"));
  }
  scripthooks.ungatedcommands = nullptr;
}

// The end repeat line after a loop's last command, run with the command where it cannot fail:
// a line that goes on past its words fails at the first round, whichever loop it closes, and
// loops in if parts and nested loops run their rounds.
TEST_F(Runner, TheEndRepeatLineAfterACommandRunsItsRoundsAndItsErrors) {
  // With the abort's flag down, nothing is left to poll: the commands run in line.
  static SInt16 abort = 0;
  scripthooks.abortflag = &abort;
  static std::array<statementcommand, commandtokens.last - commandtokens.first + 1> ungated{};
  ungated[tkput - commandtokens.first] = scripthooks.syscom;
  scripthooks.ungatedcommands = ungated.data();
  // The body goes between a put that empties x and a final note of x. A body that fails does not
  // reach that note, so its notes are empty.
  struct loopcase {
    const char* body;  // notes x at its end, where it gets there
    short result;
    // Puts run by the body in one send, without the one that empties x beforehand. The row over
    // a,b,,c counts 5: one to fill s and four rounds, as the empty item gets a round too.
    size_t puts;
    std::vector<std::string> notes;
  };
  for (const loopcase& c : {
           loopcase{"repeat with i = 1 to 3\nput i into x\nend repeat now", 19, 1, {}},
           loopcase{"repeat 3 times\nput 1 into x\nend repeat 2", 19, 1, {}},
           loopcase{"put \"a,b\" into s\nrepeat for each item i in s\nput i into x\nend repeat x", 19, 2, {}},
           loopcase{"repeat with i = 1 to 2\nrepeat with j = 1 to 3\nput x & i & j into x\nend repeat\nend repeat", 0, 6,
                    {"111213212223"}},
           loopcase{"if true then\nrepeat 2 times\nput x & 1 into x\nend repeat\nend if", 0, 2, {"11"}},
           loopcase{"put \"a,b,,c\" into s\nrepeat for each item i in s\nput x & i & \".\" into x\nend repeat", 0, 5,
                    {"a.b..c."}},
           loopcase{"repeat while x < 3\nput x + 1 into x\nend repeat", 0, 3, {"3"}},
       }) {
    SCOPED_TRACE(c.body);
    harness.builtins.clear();
    harness.notes.clear();
    harness.setscript(std::string("on test\nput empty into x\n") + c.body + "\nnote x\nend test\n");
    // The second run finds the commands planned at the first.
    EXPECT_EQ(harness.send("test"), c.result);
    EXPECT_EQ(harness.send("test"), c.result);
    // Builds what two sends should record: first the puts alone, then a note at the end of each
    // run. With puts at 2 there are six puts, and the notes go in at index 3 and index 7, giving
    // put put put note twice over.
    std::vector<std::string> expected(2 * (c.puts + 1), "put");
    std::vector<std::string> notes;
    for (int run = 0; run < 2 && c.result == 0; ++run) {
      expected.insert(expected.begin() + long((run + 1) * (c.puts + 1) + run), "note");
      notes.insert(notes.end(), c.notes.begin(), c.notes.end());
    }
    EXPECT_EQ(harness.builtins, expected);
    EXPECT_EQ(harness.notes, notes);
  }
  scripthooks.ungatedcommands = nullptr;
}

// A loop whose body is one command runs its rounds in line until what a round relies on changes:
// once a script handles the command word, the rounds after take the full send (which no longer
// calls the built-in's function straight); a round's failure stops the loop at once.
TEST_F(Runner, ALoopOfOneCommandLeavesTheInLinePathWhereItsPlanDropsOrItFails) {
  static SInt16 abort = 0;
  scripthooks.abortflag = &abort;
  static statementcommand command = nullptr;
  static int inlined = 0;
  // The number of the call that is to fail. Calls count from 1, so 0 matches none and selects the
  // row that drops the plans instead.
  static short failat = 0;
  command = scripthooks.syscom;
  static std::array<statementcommand, commandtokens.last - commandtokens.first + 1> ungated{};
  ungated[tkput - commandtokens.first] = [](hier* path, atom* t, const char* text, Handle vars) {
    if (++inlined == failat) return short(7);
    if (failat == 0 && inlined == 3) {
      // The mark is set before the plans are dropped, so that a plan made afterwards already finds
      // the word handled.
      mainglobals.handledtokens[handledtokenindex(tkput)] = 1;
      dropstatementplans();
    }
    return command(path, t, text, vars);
  };
  scripthooks.ungatedcommands = ungated.data();
  struct loopcase {
    short failat;
    short result;
    int inlined;
    std::vector<std::string> notes;
  };
  for (const loopcase& c : {loopcase{0, 0, 3, {"6"}}, loopcase{4, 7, 4, {}}}) {
    SCOPED_TRACE(c.failat);
    inlined = 0;
    failat = c.failat;
    harness.notes.clear();
    harness.builtins.clear();
    harness.setscript("on test\nrepeat with i = 1 to 6\nput i into x\nend repeat\nnote x\nend test\n");
    EXPECT_EQ(harness.send("test"), c.result);
    // Undoes the mark and drops the plans made while it stood, so that the next row and later
    // tests start with put unhandled.
    mainglobals.handledtokens[handledtokenindex(tkput)] = 0;
    dropstatementplans();
    EXPECT_EQ(inlined, c.inlined);
    EXPECT_EQ(harness.notes, c.notes);
  }
  scripthooks.ungatedcommands = nullptr;
}

// The poll skips clock reads only between sends that keep within one tick: after a slow
// drawing, the next send looks at the clock again.
TEST_F(Runner, EverySendAfterASlowDrawingLooksAtTheClock) {
  static int updates = 0;
  updates = 0;
  scripthooks.serviceupdates = [] {
    ++updates;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  };
  mainglobals.fgscripttime = 0;
  harness.setscript("on test\nrepeat 10 times\nnote 1\nend repeat\nend test\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(40));  // past the first tick
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_GE(updates, 10);
}

// With an interval this long, all fifty sends fall within one. The count may be 0 or 1, depending
// on whether the first service was already due.
TEST_F(Runner, UpdatesAreServicedOncePerInterval) {
  static int updates = 0;
  updates = 0;
  scripthooks.serviceupdates = [] { ++updates; };
  mainglobals.fgscripttime = 30000;
  harness.setscript("on test\nrepeat 50 times\nnote 1\nend repeat\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_LE(updates, 1);
}

// The loop takes the else part, the then part and the else part again, so one conditional is run
// both ways. The second send goes over the same text once more and must note the same; the notes
// of both sends add up in one list.
TEST_F(Runner, MeasuredConditionalsAreReused) {
  harness.setscript("on test\nrepeat with i = 1 to 3\nif i = 2 then\nnote i\nelse\nnote 0\nend if\nend repeat\nend test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"0", "2", "0", "0", "2", "0"}));
}

// A condition `a < b` is read in place where it can be; its outcome must be the operator path's,
// which a parenthesised operand takes, for every operand form and in every statement that reads one.
TEST_F(Runner, PlainOrderingsDecideAsTheOperatorPathDecides) {
  // One variable for each kind of value: integer, fractions, text that reads as a number, plain
  // text, empty, boolean, not-a-number and infinity. z comes before the last two because they are
  // made by dividing by it.
  const std::string values = "put 3 into i\nput 2.5 into r\nput 3.0 into w\nput \"3\" into t\nput \"abc\" into s\n"
                             "put empty into e\nput true into b\nput 0 into z\nput z / z into nan\nput 1 / z into inf\n";
  const std::vector<std::string> operands = {"i", "r", "w", "t", "s", "e", "b", "nan", "inf", "3", "2.5", "0", "-1"};
  for (const char* op : {"<", ">", "<=", ">="}) {
    for (const std::string& a : operands) {
      for (const std::string& b : operands) {
        const std::string plain = a + " " + op + " " + b;
        const std::string enclosed = "(" + a + ") " + op + " (" + b + ")";
        // Returns the error number along with the notes, so a condition that fails must fail alike
        // in both spellings. For i > r, 3 against 2.5, the if notes 1 twice and the while loop
        // notes 1 and 2. The exit at k = 2 is needed because such a condition stays true and the
        // loop would not end.
        auto decide = [&](const std::string& condition) {
          harness.notes.clear();
          // Each condition is read twice: a word is known as a variable from its second reading on.
          harness.setscript("on test\n" + values + "repeat with k = 1 to 2\nif " + condition +
                            " then note 1 else note 0\nend repeat\nput 0 into k\nrepeat while " + condition +
                            "\nput k + 1 into k\nnote k\nif k = 2 then exit repeat\nend repeat\nend test\n");
          const short result = harness.send("test");
          return std::make_pair(result, harness.notes);
        };
        EXPECT_EQ(decide(plain), decide(enclosed)) << plain;
      }
    }
  }
}

// The statement inside 300 loops of one round each: more than the repeat stack's first block holds.
std::string indeeploops(const std::string& statement) {
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "repeat 1 times\n";
  lines += statement + "\n";
  for (int i = 0; i < 300; ++i) lines += "end repeat\n";
  return lines;
}

// The size is checked before and after the run. Going 300 loops deep needs more than one block, so
// an equal size at the end means the added blocks were released again, and the single note shows
// that the innermost statement ran once.
TEST_F(Runner, RepeatStackGrowsAndShrinksInBlocks) {
  ASSERT_EQ(GetHandleSize(mainglobals.repeatque), kRepeatBlock);
  harness.setscript("on test\n" + indeeploops("note 1") + "end test\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"1"}));
  EXPECT_EQ(GetHandleSize(mainglobals.repeatque), kRepeatBlock);
}

// A call that returns from inside loops of its own ends them, and the blocks they took go back.
TEST_F(Runner, ACallReturningFromDeepLoopsGivesTheirBlocksBack) {
  ASSERT_EQ(GetHandleSize(mainglobals.repeatque), kRepeatBlock);
  harness.setscript("on test\nput deep() into x\nnote x\nnote deep()\nend test\nfunction deep\n" + indeeploops("return 1") +
                    "end deep\n");
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(harness.notes, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(GetHandleSize(mainglobals.repeatque), kRepeatBlock);
}

// The script goes through a for each, a switch, a throw and a catch, where temporary handles could
// be left behind.
TEST_F(Runner, SendingLeaksNoHandles) {
  const std::string script =
      "on test\nput \"a,b\" into v\nrepeat for each item x in v\nswitch x\ncase \"a\"\nnote x\nend switch\nend repeat\n"
      "try\nthrow 3\ncatch e\nend try\nif e = 3 then note e\nend test\n";
  harness.setscript(script);
  // This first send is not measured: statements are planned at their first run, and what is kept
  // from it would look like a leak. From the second send on the count of live handles must stay
  // level.
  harness.send("test");
  const long before = LiveHandleCount();
  EXPECT_EQ(harness.send("test"), 0);
  EXPECT_EQ(LiveHandleCount(), before);
}

}  // namespace
