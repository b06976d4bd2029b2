// The cycle command: a rotation of a range of the 8-bit screen palette's colours.
#include "commands/cycle.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Reads a cycle statement from left to right and answers whether it is well formed, without
// touching the screen. One pointer, `at`, moves past the range, the speed words and the step or
// count in turn, so the order of the tests is the order the words must have.
constexpr short kErrUnexpected = 2, kErrNoTo = 7;

// The speed words: the pause in ticks; -1 for `very` without `fast` or `slow`.
SInt16 speed(atom** at) {
  const SInt16 word = (*at)->token;
  if (word == tkslow || word == tkfast) {
    ++*at;
    return word == tkslow ? 4 : 2;
  }
  if (word != tkvery) return 0;
  const SInt16 next = (*at)[1].token;
  if (next != tkslow && next != tkfast) return -1;
  *at += 2;
  return next == tkslow ? 6 : 0;
}

}  // namespace

short comcycle(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* at = atoms + 1;
  SInt32 first = 1, last = 255;
  long used = 0;
  if (at->token == tkall) {
    ++at;
  } else {
    if (const short err = wholenumber(context, at, source, variables, &used, &first)) return err;
    at += used;
    if (at->token != tkto) return kErrNoTo;
    // The operand starts after `to`, and `used` counts from there, hence the extra 1 in the next
    // step.
    if (const short err = wholenumber(context, at + 1, source, variables, &used, &last)) return err;
    at += 1 + used;
  }
  // Only the sign matters here; a speed word that was accepted has already moved `at`.
  if (speed(&at) < 0) return kErrUnexpected;
  if (at->token == tkstep) {
    ++at;
  } else if (!statementends(at->token)) {
    SInt32 count = 0;
    if (const short err = wholenumber(context, at, source, variables, &used, &count)) return err;
    if (count < 1 || at[used].token != tktimes) return kErrUnexpected;
    at += used + 1;
  }
  if (!statementends(at->token)) return kErrWordsLeft;
  // The range becomes zero-based and keeps off entries 0 and 255: `all` gives 1 to 254. `1 to 2`
  // becomes 1 to 1 and is refused as empty.
  first = std::max<SInt32>(first - 1, 1);
  last = std::min<SInt32>(last - 1, 254);
  if (last <= first) return kErrUnexpected;
  return 0;
}
