// The statement runner: runs a stretch of a tokenized script statement by statement, carrying out
// the control structures itself and sending every other statement as a message.
//
// The parts of if, try and catch run in a nested call over a sub-range of the same tokens; a
// nested call that meets exit repeat, next repeat or exit switch for a structure outside its
// range returns a control code, and the caller continues the jump from the end of that range.
// The loops are in loops.cpp, switch and try in switchtry.cpp.
#include "script/runner.h"

#include <atomic>

#include "platform/core/clock.h"
#include "platform/core/pollattention.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/controlcodes.h"
#include "script/declarations.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/messagesend.h"
#include "script/plainvalues.h"
#include "script/repeatstack.h"
#include "script/runstatements.h"
#include "script/scripterrors.h"
#include "script/statementplan.h"
#include "script/statementsend.h"
#include "script/scriptroutes.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stackcheck.h"
#include "values/textcompare.h"

namespace {

// Pops the switch entries of the end switch lines passed on the way out of a loop.
void dropswitches(long passed) {
  while (passed-- > 0 && mainglobals.switchcount >= 0) popswitch();
}

}  // namespace

namespace runnerparts {

atom* pastline(atom* eol) { return eol->token == tkendofline ? eol + 1 : eol; }

atom* linked(const runcall& c, const atom* t) {
  // The count is read here, not per call: only switch and try statements follow links.
  const long here = long(t - c.base);
  if (t->link <= here || t->link >= long(atomcount(c.script->tokens))) return nullptr;
  return c.base + t->link;
}

short fail(runcall& c, atom* at, short error) {
  c.errat = at;
  return error;
}

short evaluate(runcall& c, atom* at, fred* value, long* used) {
  *used = 0;
  *value = fred{};
  const short err = expression(c.script, at, c.text, c.vars, used, value);
  if (err != 0) c.errat = at;
  return err;
}

short evaluatelong(runcall& c, atom* at, SInt32* number, long* used) {
  fred value;  // evaluate clears it
  if (const short err = evaluate(c, at, &value, used)) return err;
  const short err = fredtolong(&value, number);
  disposfred(&value);
  return err != 0 ? fail(c, at, err) : 0;
}

short evaluatebool(runcall& c, atom* at, SInt16* flag, long* used) {
  if (bool holds = false; plainordering(at, c.text, c.vars, used, &holds)) {
    *flag = holds ? 1 : 0;
    return 0;
  }
  fred value;  // evaluate clears it
  if (const short err = evaluate(c, at, &value, used)) return err;
  const short err = fredtobool(&value, flag);
  disposfred(&value);
  return err != 0 ? fail(c, at, err) : 0;
}

short leaveloop(runcall& c, atom* from, short code, atom** next) {
  if (mainglobals.repeatcount < 0) return code;
  long switches = 0;
  atom* closing = findendrepeat(from, c.end, &switches);
  if (closing == nullptr) return code;
  dropswitches(switches);
  if (code == kExitRepeat) {
    poprepeat();
    *next = nextline(closing, c.end);
  } else {
    *next = closing;
  }
  return 0;
}

namespace {

// What a part's run ended with, as the statement that holds it goes on from it.
short partended(runcall& c, atom* to, short result, atom** next) {
  if (result == kExitRepeat || result == kNextRepeat) return leaveloop(c, to, result, next);
  if (result == kExitSwitch) {
    atom* closing = topswitch();
    if (closing != nullptr && closing >= c.first && closing < c.end) {
      *next = closing;
      return 0;
    }
  }
  return result;
}

}  // namespace

short runpart(runcall& c, atom* from, atom* to, atom** next) {
  return partended(c, to, runblock(c.script, c.name, from, to, c.vars, c.returnslot), next);
}

}  // namespace runnerparts

namespace {

using namespace runnerparts;

// Control words and the other words the statements read.

constexpr short kErrNoThen = 25;
constexpr short kErrElse = 28;
constexpr short kErrPass = 30;
constexpr short kErrExitRepeat = 31;
constexpr short kErrExit = 33;
constexpr short kErrNext = 34;
constexpr short kErrNextRepeat = 35;
constexpr short kErrOpenLoop = 36;
constexpr short kErrNoStack = 50;
constexpr short kErrExitSwitch = 214;

constexpr long kStackWanted = 32768;
constexpr SInt32 kBusyCursor = 13;

// In line, at both its callers: most handler calls end here.
[[gnu::always_inline]] inline short runreturn(runcall& c, atom* t) {
  // A function's value is made in its return slot itself; a command's, for the result.
  fred value;  // made by evaluate or charstonewfred
  fred* made = c.returnslot != nullptr ? c.returnslot : &value;
  if (made == c.returnslot) disposfred(made);
  long used = 0;
  if (!endsline(t + 1)) {
    if (const short err = evaluate(c, t + 1, made, &used)) return err;
    if (const short err = expecteol(c, t + 1 + used)) {
      // The slot holds nothing again, as the call handed it over: a caught failure leaves the
      // function its empty value, not the one made here.
      disposfred(made);
      *made = fred{};
      return err;
    }
  } else if (const short err = charstonewfred("", 0, made)) {
    return fail(c, t, err);
  }
  if (made == &value) {
    if (mainglobals.resulttext != nullptr) fredtohand(&value, mainglobals.resulttext);
    disposfred(&value);
  }
  return kExitHandler;
}

// A planned command after an if's then or else on the if's line, run in this frame as the block
// runpart would make for it runs it: its errors are posted where it stands, and the runner of
// the if polls after the if as that block would after the command.
[[gnu::noinline]] short runlinecommand(runcall& c, atom* command, atom* to, atom** next) {
  c.errat = command;
  bool sent = false;
  const short result = sendplannedstatement(c.script, command, c.text, c.vars, &sent);
  if (sent && pollattention()) statementsendparts::pollspeech();
  return partended(c, to, result, next);
}

// The part of an if from its then or else: a block, or a planned command or a return on the if's
// line. A return runs in this frame as its own block would run it: it ends the handler or fails,
// so no poll follows it there either.
[[gnu::always_inline]] inline short runifpart(runcall& c, atom* word, bool multi, atom* to, atom** next) {
  if (multi) return runpart(c, word + 2, to, next);
  if (plannedcommand(word + 1)) return runlinecommand(c, word + 1, to, next);
  if (word[1].token == tkreturn) return runreturn(c, word + 1);
  return runpart(c, word + 1, to, next);
}

short runif(runcall& c, atom* t, atom** next) {
  SInt16 condition = 0;
  long used = 0;
  if (const short err = evaluatebool(c, t + 1, &condition, &used)) return err;
  atom* then = t + 1 + used;
  if (then->token != tkthen) return fail(c, then, kErrNoThen);
  long length = 0;
  short multi = 0;
  if (const short err = thencrawl(c.script, then + 1, c.end, &length, &multi)) return fail(c, then, err);
  atom* partend = then + 1 + length;
  atom* jump = nullptr;
  if (condition) {
    const short result = runifpart(c, then, multi, partend, &jump);
    if (result != 0) return result;
    if (jump != nullptr) {
      *next = jump;
      return 0;
    }
  }
  atom* p = partend;
  if (multi && p < c.end && p->token == tkend && p[1].token == tkif) {
    if (const short err = expecteol(c, p + 2)) return err;
    *next = pastline(p + 2);
    return 0;
  }
  if (p < c.end && p->token == tkelse) {
    short elsemulti = 0;
    if (const short err = elsecrawl(c.script, p + 1, c.end, &length, &elsemulti)) return fail(c, p, err);
    atom* elseend = p + 1 + length;
    if (!condition) {
      const short result = runifpart(c, p, elsemulti, elseend, &jump);
      if (result != 0) return result;
      if (jump != nullptr) {
        *next = jump;
        return 0;
      }
    }
    if (elsemulti) {
      if (elseend->token != tkend || elseend[1].token != tkif) return fail(c, elseend, kErrEndOfLine);
      if (const short err = expecteol(c, elseend + 2)) return err;
      *next = pastline(elseend + 2);
    } else {
      *next = elseend;
    }
    return 0;
  }
  *next = p;
  return 0;
}

short runexit(runcall& c, atom* t, atom** next) {
  const SInt16 word = t[1].token;
  if (word == tkrepeat || word == tkswitch) {
    if (const short err = expecteol(c, t + 2)) return err;
  }
  if (word == tkrepeat) {
    if (mainglobals.repeatcount < 0) return fail(c, t, kErrExitRepeat);
    return leaveloop(c, nextline(t, c.end), kExitRepeat, next);
  }
  if (word == tkswitch) {
    atom* closing = topswitch();
    if (closing == nullptr) return fail(c, t, kErrExitSwitch);
    if (closing >= c.first && closing < c.end) {
      *next = closing;
      return 0;
    }
    return kExitSwitch;
  }
  if (word == tkscript) return kExitHandler;
  if (word == tkto && t[2].token == tkkestravox) {
    if (const short err = expecteol(c, t + 3)) return err;
    return kExitToTop;
  }
  if (c.name != nullptr && sameword(t + 1, c.text, c.name, c.text)) return kExitHandler;
  return fail(c, t + 1, kErrExit);
}

short runnext(runcall& c, atom* t, atom** next) {
  if (t[1].token != tkrepeat) return fail(c, t + 1, kErrNext);
  if (const short err = expecteol(c, t + 2)) return err;
  if (mainglobals.repeatcount < 0) return fail(c, t, kErrNextRepeat);
  return leaveloop(c, nextline(t, c.end), kNextRepeat, next);
}

short rundropverdict(runcall& c, atom* t, atom** next) {
  atom* p = t + 1;
  if (p->token == tkdrop) ++p;
  if (const short err = expecteol(c, p)) return err;
  *next = nextline(t, c.end);
  if (!mainglobals.dropreceiving) return 0;
  mainglobals.dropverdict = t->token;
  return kExitToTop;
}

// *next is already the line after the statement's.
short runcommand(runcall& c, atom* t) {
  const short result = sendstatement(c.script, t, c.text, c.vars);
  if (result > 0) c.errat = t;
  return result;
}

short rundeclaration(runcall& c, atom* t, atom** next) {
  atom* at = t + 1;
  short err = 0;
  switch (t->token) {
    case tkglobal: err = declareglobals(t + 1, c.text, c.vars, &at); break;
    case tkglobals: err = declareallglobals(c.vars); break;
    default: err = declarelocals(c.script, t + 1, c.text, c.vars, t->token == tkenum, &at); break;
  }
  if (err != 0) return fail(c, at, err);
  if (const short eol = expecteol(c, at)) return eol;
  *next = nextline(t, c.end);
  return 0;
}

bool isdropverdict(SInt16 token) { return token == tkaccept || token == tkignore || token == tkrefuse; }

// Runs the statement at t and sets *next to where execution goes on. The end lines, if and return
// set it themselves (a loop's end goes back to its start); the others have it preset to the next
// line.
short statement(runcall& c, atom* t, atom** next) {
  c.errat = t;
  if (t->token == tkend) {
    if (t[1].token == tkrepeat) {  // every loop's round
      return endsline(t + 2) && closinground(t, c.end, next) ? 0 : endrepeat(c, t, next);
    }
    switch (t[1].token) {
      case tkswitch: return endswitch(c, t, next);
      case tktry: return endtry(c, t, next);
      default: return fail(c, t + 1, kErrEnd);
    }
  }
  // These set *next themselves, where they go on at all.
  switch (t->token) {
    case tkif: return runif(c, t, next);
    case tkreturn: return runreturn(c, t);
    default: break;
  }
  *next = nextline(t, c.end);
  // Most statements are commands, whose range holds no control word but the drop verdicts.
  if (intokenrange(t->token, commandtokens) && !isdropverdict(t->token)) {
    if (unshadowedword(t->token)) {
      plancommand(t);
      keepfollowingline(t, c.end);
    }
    return runcommand(c, t);
  }
  switch (t->token) {
    case tkelse: return kErrElse;
    case tkrepeat: return runrepeat(c, t, next);
    case tknext: return runnext(c, t, next);
    case tkexit: return runexit(c, t, next);
    case tkpass:
      if (c.name != nullptr && sameword(t + 1, c.text, c.name, c.text)) return kPass;
      return fail(c, t + 1, kErrPass);
    case tkswitch: return runswitch(c, t, next);
    case tkcase: return runcase(c, t, next);
    case tktry: return runtry(c, t, next);
    case tkcatch: return runcatch(c, t, next);
    case tkthrow: return runthrow(c, t, next);
    case tkglobal:
    case tkglobals:
    case tklocal:
    case tkenum: return rundeclaration(c, t, next);
    case tkaccept:
    case tkignore:
    case tkrefuse: return rundropverdict(c, t, next);
    default: return runcommand(c, t);
  }
}

// Whether a poll may find work at the next statement: the busy cursor's frame is due, or a polled
// hook's flag is up (a hook without a flag is always asked).
bool pollsremain() {
  auto up = [](bool hooked, const SInt16* flag) { return hooked && flagraised(flag); };
  return std::atomic_ref(mainglobals.busycursor).load(std::memory_order_relaxed) != 0 ||
         up(scripthooks.isabort != nullptr, scripthooks.abortflag) ||
         up(scripthooks.soundisplaying != nullptr || scripthooks.checkspeech != nullptr, scripthooks.soundflag) ||
         up(scripthooks.flushpending != nullptr, scripthooks.flushflag);
}

// The services polled before each statement, while the attention word says one may need it.
[[gnu::noinline]] void housekeeping() {
  lowerpollattention();
  // The busy-cursor timer raises the flag from its own thread; a plain read first spares every
  // statement a locked exchange while the flag is down.
  std::atomic_ref busy(mainglobals.busycursor);
  if (busy.load(std::memory_order_relaxed) != 0 && busy.exchange(0) != 0) {
    static SInt32 frame = 0;
    ++frame;
    if (scripthooks.animatedcursor) scripthooks.animatedcursor(kBusyCursor, frame);
  }
  UInt32 ticks = 0;
  bool havetime = false;
  if (asksoundplaying()) {
    ticks = TickCount();
    havetime = true;
    if (scripthooks.checksound) scripthooks.checksound(ticks);
  }
  if (scripthooks.flushpending && flagraised(scripthooks.flushflag) && scripthooks.flushpending() &&
      scripthooks.checkflush)
    scripthooks.checkflush(havetime ? ticks : TickCount());
  if (pollsremain()) raisepollattention();
}

// Whether a statement of the block starts at t or after the line ends there.
bool statementahead(atom* t, atom* end) {
  while (t < end && t->token == tkendofline) ++t;
  return t < end && t->token != tkendoftext;
}

// The polls between a statement and the one at `next`, once the attention word is up: the speech
// poll of a command run in line (a full send makes its own), the user's abort, then the services
// polled before every statement, when another statement of the block follows. The statement's
// result, or the abort's when it finished without one.
[[gnu::noinline]] short afterstatement(short result, bool sent, atom* next, atom* end) {
  if (sent) statementsendparts::pollspeech();
  if (result != 0) return result;
  if (const short aborted = askabort()) return aborted;
  if (statementahead(next, end)) housekeeping();
  return 0;
}

// Where the rounds of a command alone in its loop's body stopped, and with what.
struct roundsended {
  atom* next;
  short result;
};

// The further rounds of a loop whose body is the planned command at t alone, closed by the end
// repeat line after it, from a round that ran the command in line: the command function, that
// line and the loop are known, so a round is the command's send and the counter's step. Stops at
// t, having sent nothing, where the runner must take the send (sendplannedagain says so); at the
// end repeat line, which the runner polls before, after a send that failed or left something to
// poll; or past the loop's end.
[[gnu::noinline]] roundsended repeatcommand(runcall& c, atom* t) {
  bool closesloop = false;
  atom* closing = followingline(t, c.end, &closesloop);
  const statementcommand command = statementsendparts::ungatedcommand(t->token);
  // Copied, as the command may write anything c could point into.
  hier* const script = c.script;
  const char* const text = c.text;
  const Handle vars = c.vars;
  atom* const end = c.end;
  for (;;) {
    short result = 0;
    if (!sendplannedagain(script, t, text, vars, command, &result)) return {t, 0};
    if (result != 0 || pollattention()) return {closing, result};
    atom* next = closing;
    if (!closinground(closing, end, &next) || next != t) return {next, 0};
  }
}

}  // namespace

short sameword(const atom* a, const char* atext, const atom* b, const char* btext) {
  if (a->token > 2000 && a->token == b->token) return 1;
  if (endsline(a) || endsline(b)) return 0;
  return a->length == b->length && samename(atext + a->offset, btext + b->offset, a->length) ? 1 : 0;
}

short runblock(hier* script, atom* name, atom* first, atom* end, Handle variables, fred* returnslot) {
  if (first >= end || script == nullptr || script->tokens == nullptr) return 0;
  runcall c{script, name, first, end, variables, returnslot, script->textptr, script->tokenptr,
            mainglobals.repeatcount};
  if (nostack(kStackWanted)) {
    posterror(script, first, c.text);
    return kErrNoStack;
  }
  atom* t = first;
  // The attention word is read once between two statements (afterstatement), and before the
  // block's first.
  if (pollattention() && statementahead(t, end)) housekeeping();
  while (t < end) {
    atom* next = nullptr;
    short result = 0;
    bool sent = false;  // a command run here, whose speech poll is the runner's
    if (plannedcommand(t)) {
      bool closesloop = false;
      atom* after = followingline(t, end, &closesloop);  // its address is never taken: it may stay in a register
      result = sendplannedstatement(c.script, t, c.text, c.vars, &sent);
      if (result == 0 && !pollattention()) {
        // The commonest end: nothing to poll. The end repeat line that follows goes with the
        // statement, its poll the statement's: the loop goes on with no trip round the runner.
        // Only where it cannot fail (its line ends there and a loop is open), so that its errors
        // stay its own.
        if (closesloop && !closinground(after, end, &after) && toprepeat() != nullptr) {
          atom* jump = after;
          endrepeat(c, after, &jump);
          after = jump;
        }
        if (after != t || !sent) {
          t = after;
          continue;
        }
        // The loop's body is this command alone, run in line: its rounds go on there.
        const roundsended rounds = repeatcommand(c, t);
        result = rounds.result;
        after = rounds.next;
        if (result == 0 && !pollattention()) {
          t = after;
          continue;
        }
        sent = after != t;
      }
      // The send posted its own error; the runner posts an abort or a later failure here.
      c.errat = t;
      next = after;
    } else if (t->token == tkendofline) {
      ++t;
      continue;
    } else if (t->token == tkendoftext) {
      break;
    } else {
      result = statement(c, t, &next);
    }
    if (pollattention()) result = afterstatement(result, sent, next, end);
    if (result > 0) {
      posterror(script, c.errat != nullptr ? c.errat : t, c.text);
      return result;
    }
    if (result < 0) return result;
    t = next;
  }
  if (mainglobals.repeatcount != c.repeatentry) {
    posterror(script, t < end ? t : end - 1, c.text);
    return kErrOpenLoop;
  }
  return 0;
}
