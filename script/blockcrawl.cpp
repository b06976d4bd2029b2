// Measuring the blocks of a script: the parts of conditionals, and the lines that close loops.
#include "script/blockcrawl.h"

#include "script/atom.h"
#include "script/hier.h"
#include "script/scripterrors.h"
#include "script/tokens.h"
#include "values/stackcheck.h"

namespace {

constexpr short kErrEndOfLine = 19;
constexpr short kErrNoEndRepeat = 21;
constexpr short kErrNoThen = 25;
constexpr short kErrNoEndIf = 26;
constexpr short kErrElse = 28;
constexpr short kErrNoStack = 50;

bool attextend(const atom* t) { return t->token == tkendoftext; }
// t is a line start inside the range.
bool inside(const atom* t, const atom* end) { return t < end && !attextend(t); }
bool isendof(const atom* t, SInt16 word) { return t->token == tkend && t[1].token == word; }

short recorded(hier* script, atom* at, short error) {
  if (script != nullptr) posterror(script, at, script->textptr);
  return error;
}

// The cached length in a token's link field, when set.
bool cached(const atom* t, long* length) {
  if (t->link < 0) return false;
  *length = t->link;
  return true;
}

// A single-line part: a nested if covers its statement, a repeat everything to its end repeat
// line, any other statement the rest of the line.
short singleline(hier* script, atom* first, atom* end, long* length) {
  if (first->token == tkif) return ifcrawl(script, first, end, length);
  if (first->token == tkrepeat) {
    long switches = 0;
    atom* closing = findendrepeat(nextline(first, end), end, &switches);
    if (closing == nullptr) return kErrNoEndRepeat;
    *length = long(nextline(closing, end) - first);
    return 0;
  }
  *length = long(nextline(first, end) - first);
  return 0;
}

// A multi-line part from the end of line after then/else: whole lines up to the line that closes
// it (end if; for a then-part also else).
short multiline(hier* script, atom* first, atom* end, bool stopatelse, long* length) {
  atom* t = nextline(first, end);
  while (inside(t, end)) {
    if (isendof(t, tkif)) break;
    if (t->token == tkelse) {
      if (stopatelse) break;
      return recorded(script, t, kErrElse);
    }
    if (t->token == tkif) {
      long nested = 0;
      if (const short err = ifcrawl(script, t, end, &nested)) return err;
      t += nested;
      continue;
    }
    t = nextline(t, end);
  }
  if (!inside(t, end)) return recorded(script, t < end ? t : first, kErrNoEndIf);
  *length = long(t - first);
  return 0;
}

// Covers end if and its end of line at t; the token after them, or null after recording 19.
atom* coverendif(hier* script, atom* t) {
  atom* after = t + 2;
  if (!endsline(after)) {
    recorded(script, after, kErrEndOfLine);
    return nullptr;
  }
  return attextend(after) ? after : after + 1;
}

}  // namespace

atom* findlineend(atom* t, atom* end) {
  if (t >= end) return t;
  atom* e = t;
  while (e < end && !endsline(e)) ++e;
  // Only a line end found is cached: the bound may have cut the search short.
  if (e == end || e - t >= 0xFFFF) return e;
  t->toeol = UInt16(e - t + 1);
  return e;
}

void keepfollowingline(atom* t, atom* end) {
  atom* e = lineend(t, end);
  if (e >= end) return;
  atom* after = e->token == tkendofline ? e + 1 : e;
  t->link = SInt32(after - t);
  t->sitecall = isendrepeatline(after) ? 1 : 0;
}

atom* findendrepeat(atom* from, atom* end, long* switches) {
  long depth = 1;
  for (atom* t = from; inside(t, end); t = nextline(t, end)) {
    if (t->token == tkrepeat) ++depth;
    if (isendof(t, tkrepeat) && --depth == 0) return t;
    if (isendof(t, tkswitch)) ++*switches;
  }
  return nullptr;
}

short measurepart(hier* script, atom* first, atom* end, bool thenpart, long* length) {
  const short err = first->token == tkendofline ? multiline(script, first, end, thenpart, length)
                                                : singleline(script, first, end, length);
  if (err == 0) first[-1].link = SInt32(*length);
  return err;
}

short ifcrawl(hier* script, atom* iftoken, atom* end, long* length) {
  if (cached(iftoken, length)) return 0;
  if (nostack(32768)) return kErrNoStack;
  atom* t = iftoken + 1;
  while (t < end && !endsline(t) && t->token != tkthen) ++t;
  if (t >= end || t->token != tkthen) return recorded(script, t < end ? t : iftoken, kErrNoThen);
  long part = 0;
  short multi = 0;
  if (const short err = thencrawl(script, t + 1, end, &part, &multi)) return err;
  t += 1 + part;
  if (multi && inside(t, end) && isendof(t, tkif)) {
    t = coverendif(script, t);
    if (t == nullptr) return kErrEndOfLine;
  } else if (inside(t, end) && t->token == tkelse) {
    if (const short err = elsecrawl(script, t + 1, end, &part, &multi)) return err;
    t += 1 + part;
    if (multi) {
      t = coverendif(script, t);
      if (t == nullptr) return kErrEndOfLine;
    }
  }
  *length = long(t - iftoken);
  iftoken->link = SInt32(*length);
  return 0;
}
