// The switch and try statements: switch jumps along the chain of its cases, try runs its block
// nested and keeps the block's error for its catch parts.
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/chunkexpr.h"
#include "script/controlcodes.h"
#include "script/operators.h"
#include "script/repeatstack.h"
#include "script/runstatements.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/pututil.h"

namespace runnerparts {
namespace {

constexpr short kErrNoEndSwitch = 142;
constexpr short kErrNoEndTry = 143;

// Puts the try result into the catch container, as an integer.
short putresult(runcall& c, atom* at, long* used) {
  objdest dest{};
  if (const short err = destination(c.script, at, c.text, c.vars, used, &dest, 1, 0)) return fail(c, at, err);
  fred number{};
  if (const short err = longtonewfred(c.tryresult, &number)) {
    releasedestination(&dest);
    return fail(c, at, err);
  }
  const short err = pututil(&dest, &number, tkinto);
  return err != 0 ? fail(c, at, err) : 0;
}

}  // namespace

short runswitch(runcall& c, atom* t, atom** next) {
  // The chain: switch, each case, the end of end switch.
  atom* firstcase = linked(c, t);
  if (firstcase == nullptr) return fail(c, t, kErrNoEndSwitch);
  atom* closing = firstcase;
  while (closing->token == tkcase) {
    closing = linked(c, closing);
    if (closing == nullptr) return fail(c, t, kErrNoEndSwitch);
  }
  if (closing->token != tkend) return fail(c, t, kErrNoEndSwitch);
  if (endsline(t + 1)) {
    if (const short err = pushswitch(closing)) return fail(c, t, err);
    c.conditioncases = true;
    *next = firstcase;
    return 0;
  }
  fred value{};
  long used = 0;
  if (const short err = evaluate(c, t + 1, &value, &used)) return err;
  if (const short err = expecteol(c, t + 1 + used)) {
    disposfred(&value);
    return err;
  }
  if (const short err = pushswitch(closing)) {
    disposfred(&value);
    return fail(c, t, err);
  }
  *next = closing;
  for (atom* k = firstcase; k->token == tkcase; k = linked(c, k)) {
    fred candidate{};
    if (const short err = evaluate(c, k + 1, &candidate, &used)) {
      disposfred(&value);
      return err;
    }
    const bool equal = fredisfred(&value, &candidate) != 0;
    disposfred(&candidate);
    if (equal) {
      c.conditioncases = false;
      *next = nextline(k, c.end);
      break;
    }
  }
  disposfred(&value);
  return 0;
}

short runcase(runcall& c, atom* t, atom** next) {
  fred value{};
  long used = 0;
  if (const short err = evaluate(c, t + 1, &value, &used)) return err;
  short err = expecteol(c, t + 1 + used);
  if (err == 0 && c.conditioncases) {
    SInt16 flag = 0;
    err = fredtobool(&value, &flag);
    if (err != 0) {
      c.errat = t + 1;
    } else if (flag) {
      c.conditioncases = false;
      *next = nextline(t, c.end);
    } else {
      *next = linked(c, t);
      if (*next == nullptr) err = fail(c, t, kErrNoEndSwitch);
    }
  } else if (err == 0) {
    *next = nextline(t, c.end);
  }
  disposfred(&value);
  return err;
}

short endswitch(runcall& c, atom* t, atom** next) {
  if (const short err = expecteol(c, t + 2)) return err;
  if (mainglobals.switchcount < 0) return fail(c, t, kErrEnd);
  popswitch();
  c.conditioncases = false;
  *next = nextline(t, c.end);
  return 0;
}

short runtry(runcall& c, atom* t, atom** next) {
  atom* part = linked(c, t);
  if (part == nullptr) return fail(c, t, kErrNoEndTry);
  if (const short err = expecteol(c, t + 1)) return err;
  // A failed block may leave loops and switches of its own open; they end with it.
  const SInt32 repeattop = mainglobals.repeatcount;
  const SInt32 switchtop = mainglobals.switchcount;
  ++mainglobals.trydepth;
  atom* jump = nullptr;
  const short result = runpart(c, nextline(t, c.end), part, &jump);
  if (mainglobals.trydepth > 0) --mainglobals.trydepth;
  if (result > 0) {
    mainglobals.repeatcount = repeattop;
    mainglobals.switchcount = switchtop;
    c.tryresult = result;
    *next = part;
    return 0;
  }
  // Leaving the handler, the loop or the switch from inside the block works as anywhere else.
  if (result < 0) return result;
  c.tryresult = 0;
  *next = jump != nullptr ? jump : part;
  return 0;
}

short runcatch(runcall& c, atom* t, atom** next) {
  atom* part = linked(c, t);
  if (part == nullptr) return fail(c, t, kErrNoEndTry);
  if (!endsline(t + 1)) {
    long used = 0;
    if (const short err = putresult(c, t + 1, &used)) return err;
    if (const short err = expecteol(c, t + 1 + used)) return err;
  }
  atom* jump = nullptr;
  if (c.tryresult > 0) {
    c.tryresult = 0;
    if (const short result = runpart(c, nextline(t, c.end), part, &jump)) return result;
  }
  c.tryresult = 0;
  *next = jump != nullptr ? jump : part;
  return 0;
}

short endtry(runcall& c, atom* t, atom** next) {
  if (const short err = expecteol(c, t + 2)) return err;
  *next = nextline(t, c.end);
  return 0;
}

short runthrow(runcall& c, atom* t, atom** next) {
  *next = nextline(t, c.end);
  if (endsline(t + 1)) return 0;
  SInt32 number = 0;
  long used = 0;
  if (const short err = evaluatelong(c, t + 1, &number, &used)) return err;
  if (const short err = expecteol(c, t + 1 + used)) return err;
  c.errat = t;
  return SInt16(UInt16(UInt32(number) & 0xFFFF));
}

}  // namespace runnerparts
