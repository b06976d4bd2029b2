// Seeded random expressions: evaluation and destination reading never crash, leak or leave the
// slot stack deeper than they found it.
#include <array>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/core/memory.h"
#include "script/chunkexpr.h"
#include "tests/script/evalfixture.h"

namespace {

constexpr auto kFragments = std::to_array<const char*>({
    "1", "0", "2.5", "007", "-1", "99999999999", "1e308", "-", "+", "*", "/", "^", "div", "mod", "&", "&&", "<",
    ">", "<=", ">=", "=", "<>", "is", "not", "in", "of", "within", "contains", "starts", "ends", "with", "and",
    "or", "(", ")", "(", ")", "\"a,b\"", "\"\"", "\"5,5\"", "\"0,0,9,9\"", "\"l1 l2\"", "x", "y", "z", "char",
    "word", "item", "line", "to", "first", "last", "middle", "any", "the", "true", "false", "empty", "g", "t",
    "bad", "f", "offset", "lineOffset", ",", "there", "a", "field", "card", "bkgnd", "msg", "box", "selection", "me",
    "target", "number", "name", "date", "short", "via", "it", "sharedScript", "nosuch", "return", "space",
});

std::string randomexpression(std::mt19937& random) {
  std::uniform_int_distribution<int> length(1, 14);
  std::uniform_int_distribution<size_t> pick(0, kFragments.size() - 1);
  std::string text;
  for (int n = length(random); n > 0; --n) {
    if (!text.empty()) text += ' ';
    text += kFragments[pick(random)];
  }
  return text;
}

// KV_EVAL_RANDOM_COUNT and KV_EVAL_RANDOM_SEED lengthen a run into a fuzzing session.
long fromenvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

class EvalRandom : public EvalTest {};

TEST_F(EvalRandom, RandomTokenStringsAreHandled) {
  const long handles = LiveHandleCount();
  setvar("x", "a b,c\rd e");
  setvar("y", "12");
  setvar("z", "");
  std::mt19937 random(UInt32(fromenvironment("KV_EVAL_RANDOM_SEED", 20261216)));
  const long runs = fromenvironment("KV_EVAL_RANDOM_COUNT", 20000);
  long evaluated = 0;
  for (long i = 0; i < runs; ++i) {
    const std::string text = randomexpression(random);
    {
      tokenizedscript s(text);
      fred value{};
      long count = 0;
      if (expression(nullptr, s.token(0), s.chars(), vars, &count, &value) == 0) {
        ASSERT_GE(count, 1) << text;
        disposfred(&value);
        ++evaluated;
      }
      ASSERT_EQ(mainglobals.exprdepth, -1) << text;
      objdest d{};
      if (destination(nullptr, s.token(0), s.chars(), vars, &count, &d, 1, i % 2) == 0) disposfred(&d.value);
      ASSERT_EQ(mainglobals.exprdepth, -1) << text;
      if (miniexpression(nullptr, s.token(0), s.chars(), vars, &count, &value) == 0) disposfred(&value);
    }
  }
  // Many of the strings are valid expressions.
  EXPECT_GT(evaluated, runs / 10);
  // Variables made by destinations live in the table; once it is gone every handle is given back.
  dumpvars(vars);
  vars = NewHandle(0);
  EXPECT_EQ(LiveHandleCount(), handles);
}

}  // namespace
