// Seeded random handler texts: running them never crashes, leaks or leaves the runner's stacks,
// the call levels or the expression slots deeper than it found them.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/core/memory.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "tests/script/scriptharness.h"

namespace {

// Single statements, well formed or not.
constexpr auto kLines = std::to_array<const char*>({
    "if x then note 1", "if x > 1 then note 2 else note 3", "else", "else note 2", "end if", "then",
    "repeat with i = x to", "repeat for each card w in v", "end repeat", "end repeat x", "exit repeat", "next repeat",
    "next", "case 1", "case x > 1", "case", "end switch", "exit switch", "catch e", "end try", "throw 7", "throw -997",
    "throw -996", "throw -995", "throw -1000", "throw x", "return 5", "return", "exit test", "exit f", "exit script",
    "pass test", "pass f", "exit to kestravox", "global g", "global g, x", "globals", "local a, b = 2",
    "enum a, b = 3, c", "enum global q", "local", "put x + 1 into x", "put \"a,b, \" into v", "put \"x y  \" into v",
    "put 12 into v", "put empty into v", "put i into x", "note x, v, i", "f", "f x", "g 1, 2", "note h(1)",
    "note h(x, 2)", "note h(", "accept drop", "refuse", "note (1 +", "put x into", "scriptError 3", "beep",
    "send \"g 1\" to me", "end foo",
});

// The openings and closings of blocks that hold further lines.
struct blockform {
  const char* open;
  const char* middle;  // a line between two halves of the block, or null
  const char* close;
};
constexpr auto kBlocks = std::to_array<blockform>({
    {"if x then", nullptr, "end if"}, {"if x < 2 then", "else", "end if"}, {"repeat 3 times", nullptr, "end repeat"},
    {"repeat", nullptr, "end repeat"}, {"repeat with i = 1 to 3", nullptr, "end repeat"},
    {"repeat with i = 3 down to 1", nullptr, "end repeat"}, {"repeat while x < 3", nullptr, "end repeat"},
    {"repeat until x", nullptr, "end repeat"}, {"repeat for each item w in v", nullptr, "end repeat"},
    {"repeat for each word w in v", nullptr, "end repeat"}, {"repeat each line w in v", nullptr, "end repeat"},
    {"repeat for each char w in v", nullptr, "end repeat"}, {"switch x", "case 2", "end switch"},
    {"switch", "case x > 1", "end switch"}, {"try", "catch e", "end try"}, {"try", "catch", "end try"},
});

// Each round adds a single line or a whole block, whose inner lines come from a call to this same
// function one level deeper. A body may be empty, since the length starts at 0.
std::string randomlines(std::mt19937& random, int depth) {
  std::uniform_int_distribution<int> length(0, 6);
  std::uniform_int_distribution<size_t> line(0, kLines.size() - 1);
  std::uniform_int_distribution<size_t> block(0, kBlocks.size() - 1);
  std::string text;
  for (int n = length(random); n > 0; --n) {
    // The depth test bounds the recursion: blocks open at depths 0 to 3, so they nest at most four
    // deep, and at depth 4 only single lines are added.
    if (depth < 4 && random() % 3 == 0) {
      const blockform& b = kBlocks[block(random)];
      text += std::string(b.open) + "\n";
      // This form gets a first `case`, so the lines that follow it belong to a label. The bare
      // `switch` form gets none, and its lines may come before any `case`.
      if (std::string(b.open) == "switch x") text += "case 1\n";
      text += randomlines(random, depth + 1);
      if (b.middle != nullptr) text += std::string(b.middle) + "\n" + randomlines(random, depth + 1);
      // Now and then a block is left open.
      if (random() % 12 != 0) text += std::string(b.close) + "\n";
    } else {
      text += std::string(kLines[line(random)]) + "\n";
    }
  }
  return text;
}

std::string randomhandlers(std::mt19937& random) {
  // `x` starts as a truth value or as a number, so lines such as `if x then` and `put x + 1 into
  // x` meet both fitting and unfitting values.
  const char* start = random() % 2 ? "put true into x\n" : "put 1 into x\n";
  std::string script = "on test\n" + std::string(start) + randomlines(random, 0) + "end test\n";
  // `f`, `g` and `h` are each present about half the time. The lines that call them therefore run
  // both with and without a handler to find.
  if (random() % 2) script += "on f\n" + randomlines(random, 0) + "end f\n";
  if (random() % 2) script += "on g a, b\n" + randomlines(random, 0) + "end g\n";
  if (random() % 2) script += "function h a\n" + randomlines(random, 0) + "return a\nend h\n";
  // Now and then a cut script: a handler left without its end.
  if (random() % 8 == 0) script.resize(script.size() * (random() % 100) / 100);
  return script;
}

long fromenvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  // Text that does not start with a number reads as 0. For the count, that means no round runs at
  // all.
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(RunnerRandom, RandomHandlerTextsAreHandled) {
  scriptharness harness;
  // Random blocks include a bare `repeat` that need not hold an exit, so a run depends on this
  // limit to come to an end. The count starts from 0 again in each round.
  harness.statementlimit = 400;
  // The error texts stay loaded once the first alert has read them.
  showerrordialog(1);
  // A fixed seed gives the same series of texts each time. All rounds draw from this one
  // generator, so the text of a late round comes up only after the rounds before it.
  std::mt19937 random(UInt32(fromenvironment("KV_RUNNER_RANDOM_SEED", 20261216)));
  const long runs = fromenvironment("KV_RUNNER_RANDOM_COUNT", 5000);
  for (long i = 0; i < runs; ++i) {
    const std::string script = randomhandlers(random);
    harness.setscript(script);
    harness.resetglobals();
    mainglobals.dropreceiving = SInt16(random() % 4 == 0);
    harness.statements = 0;
    harness.notes.clear();
    harness.builtins.clear();
    harness.alerts.clear();
    // The count is taken once the script is stored and the globals are reset, so what those steps
    // keep is not mistaken for a leak of the run.
    const long handles = LiveHandleCount();
    const short result = harness.sendreported("test");
    // Variables declared with `global` outlive the handler. They have to be released before the
    // handles are compared, or each such script would look like a leak.
    harness.resetglobals();
    ASSERT_EQ(LiveHandleCount(), handles) << script;
    // The levels, repeats, switches and expressions hold the index of their top element, so -1
    // means empty. `trydepth` is a count, and empty is 0.
    ASSERT_EQ(mainglobals.levelindex, -1) << script;
    ASSERT_EQ(mainglobals.repeatcount, -1) << script;
    ASSERT_EQ(mainglobals.switchcount, -1) << script;
    ASSERT_EQ(mainglobals.trydepth, 0) << script;
    ASSERT_EQ(mainglobals.exprdepth, -1) << script;
    ASSERT_LE(result, 32767);
    // A failed run may leave an offset here. It is cleared by hand so that the next round starts
    // without one.
    mainglobals.errortokenoffset = -1;
  }
  mainglobals.dropreceiving = 0;
}

}  // namespace

namespace {

// Every allocation of a run failing in turn: the run ends with an error or completes, and the call
// levels, the loops, the expression slots and the live handles are as they were.
TEST(RunnerShortage, EveryAllocationMayFail) {
  scriptharness harness;
  showerrordialog(1);
  // The script passes through a function call, a loop over items, a `switch`, a caught `throw`, an
  // enumeration and globals, so a failing allocation can strike inside each of them.
  harness.setpath(
      {{2,
        "function h a, b\nreturn a & b\nend h\n"
        "on greet who\nglobal g\nput who into g\nend greet\n"
        "on test\nput \"a,b,c\" into v\nenum p, q = 4\nrepeat for each item x in v\nswitch x\ncase \"b\"\n"
        "note h(x, q)\nend switch\nend repeat\ntry\nthrow 3\ncatch e\nend try\ngreet e\nrepeat with i = 1 to 300\n"
        "end repeat\nglobal g\nnote g, i\nend test\n",
        "button 1"}});
  harness.send("test");
  harness.resetglobals();
  // The run without shortage proves the script itself: `throw 3` puts 3 into `e`, `greet` passes
  // it on to the global `g`, and the counting loop leaves `i` at 300.
  ASSERT_EQ(harness.notes.back(), "3,300");
  bool completed = false;
  // Each round allows one allocation more than the last, so the point of failure moves forward
  // through the run. The loop ends with the first run that completes.
  for (long allowed = 0; allowed < 400 && !completed; ++allowed) {
    harness.notes.clear();
    const long handles = LiveHandleCount();
    SimulateMemoryShortage(allowed);
    const short result = harness.send("test");
    // The shortage is lifted before the clean-up and the checks, so that only the run itself meets
    // failing allocations.
    SimulateMemoryShortage(-1);
    harness.resetglobals();
    completed = result == 0;
    EXPECT_TRUE(result == 0 || result == 37 || result == 20) << result << " after " << allowed << " allocations";
    EXPECT_EQ(mainglobals.levelindex, -1);
    EXPECT_EQ(mainglobals.repeatcount, -1);
    EXPECT_EQ(mainglobals.exprdepth, -1);
    EXPECT_EQ(LiveHandleCount(), handles) << "after " << allowed << " allocations";
    mainglobals.errortokenoffset = -1;
  }
  // Without a completed run the loop stopped at its limit of 400, and allocations later in the
  // script were never made to fail.
  EXPECT_TRUE(completed);
}

}  // namespace
