// The statement runner's own parts, shared by its modules: the state of one runner call, the
// helpers every statement uses, and the loop, switch and try statements.
#pragma once

#include "platform/core/mactypes.h"
#include "script/blockcrawl.h"
#include "script/repeatstack.h"

struct atom;
struct fred;
struct hier;

namespace runnerparts {

// One runner call.
struct runcall {
  hier* script;
  atom* name;
  atom* first;
  atom* end;
  Handle vars;
  fred* returnslot;
  const char* text;
  atom* base;  // the first token of the script
  SInt32 repeatentry;
  short tryresult = 0;
  bool conditioncases = false;
  atom* errat = nullptr;  // where a positive result is recorded
};

inline constexpr short kErrEndOfLine = 19;
inline constexpr short kErrEnd = 29;

// The token after a line's end (the end of the text stays where it is).
atom* pastline(atom* eol);
// The token a block link names, or null when the link leads nowhere sensible (not forward, or
// outside the tokens).
atom* linked(const runcall& c, const atom* t);
// Notes where the error arose and returns it.
short fail(runcall& c, atom* at, short error);
// 19 unless the token ends the line.
inline short expecteol(runcall& c, atom* at) { return endsline(at) ? 0 : fail(c, at, kErrEndOfLine); }
short evaluate(runcall& c, atom* at, fred* value, long* used);
short evaluatelong(runcall& c, atom* at, SInt32* number, long* used);
short evaluatebool(runcall& c, atom* at, SInt16* flag, long* used);
// exit repeat (-997) or next repeat (-996) met at or above `from`: looks for the loop's end
// repeat within this block. 0 with *next set, or the code again when the loop lies outside.
short leaveloop(runcall& c, atom* from, short code, atom** next);
// Runs a nested part and takes the codes that jump within this block; *next is set when the
// part jumped, else left alone.
short runpart(runcall& c, atom* from, atom* to, atom** next);

// Each statement takes the call, its first token and where execution goes on (preset to the next
// line, except for the end lines, which set it); 0, an error or a control code.
short runrepeat(runcall& c, atom* t, atom** next);
short endrepeat(runcall& c, atom* t, atom** next);
// Puts the next chunk of a for-each loop into its variable; false when the source has no more.
bool nextchunk(repeatrecord* record);
// The end repeat line at t, known to end after its two words, of an open counting or for-each
// loop: the next round, or past the line with the loop ended, as endrepeat goes on; false, having
// done nothing, when no loop is open or the loop is one re-entered at its repeat line, which
// endrepeat runs. In line, as every round of every such loop ends here.
inline bool closinground(atom* t, atom* end, atom** next) {
  if (mainglobals.repeatcount < 0) return false;
  repeatrecord* record = repeatat(mainglobals.repeatcount);
  if (record->chunktype != 0 ? nextchunk(record) : stepcounter(record)) {
    *next = record->loopstart;
    return true;
  }
  if (record->step == 0) return false;
  poprepeat();
  *next = nextline(t, end);
  return true;
}
short runswitch(runcall& c, atom* t, atom** next);
short runcase(runcall& c, atom* t, atom** next);
short endswitch(runcall& c, atom* t, atom** next);
short runtry(runcall& c, atom* t, atom** next);
short runcatch(runcall& c, atom* t, atom** next);
short endtry(runcall& c, atom* t, atom** next);
short runthrow(runcall& c, atom* t, atom** next);

}  // namespace runnerparts
