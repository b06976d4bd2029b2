// Measuring the blocks of a script: the parts of conditionals, and the lines that close loops.
//
// The finders look only at the first token of each line. A measured length is kept in the link
// field of the token that starts it (`if`: the whole statement, `then`: its then-part, `else`: its
// else-part), so a compiled script measures each conditional once.
#pragma once

#include "platform/core/mactypes.h"
#include "script/atom.h"
#include "script/tokens.h"

struct hier;

// Token numbers of the control words the runner reads.

// The token ends a line: an end of line or the end of the text.
inline bool endsline(const atom* t) { return t->token == tkendofline || t->token == tkendoftext; }

// The first measuring of the part of a conditional starting at `first`, a then-part (which an
// else line closes too) or an else-part: its length, kept in the token before it.
short measurepart(hier* script, atom* first, atom* end, bool thenpart, long* length);
// The then-part starting at `first` (the token after `then`): its length in tokens and whether it
// is multi-line (`then` ends its line). 0, 21 (a single-line repeat without end repeat), 26. In
// line, as every if statement asks and its part is measured already from the second time on.
inline short thencrawl(hier* script, atom* first, atom* end, long* length, short* multiline) {
  *multiline = first->token == tkendofline ? 1 : 0;
  if (first[-1].link < 0) return measurepart(script, first, end, true, length);
  *length = first[-1].link;
  return 0;
}
// The whole if statement from its `if` token; 0, 19, 21, 25, 26, 28 or 50.
short ifcrawl(hier* script, atom* iftoken, atom* end, long* length);
// The else-part starting at `first` (the token after `else`); 0, 21, 26, 28.
inline short elsecrawl(hier* script, atom* first, atom* end, long* length, short* multiline) {
  *multiline = first->token == tkendofline ? 1 : 0;
  if (first[-1].link < 0) return measurepart(script, first, end, false, length);
  *length = first[-1].link;
  return 0;
}

// The end-of-line (or end-of-text) token of the line holding t, or `end` when the bound comes
// first. The line's end is looked for once and kept in the token (`atom::toeol`). This and
// nextline are always inline: the runner asks them for every statement.
atom* findlineend(atom* t, atom* end);
[[gnu::always_inline]] inline atom* lineend(atom* t, atom* end) {
  if (t >= end || t->toeol == 0) return findlineend(t, end);
  atom* e = t + (t->toeol - 1);
  return e < end ? e : end;
}
// The first token of the line after the one holding t (t itself when t is the bound), never
// beyond `end` or the end of the text.
[[gnu::always_inline]] inline atom* nextline(atom* t, atom* end) {
  t = lineend(t, end);
  if (t < end && t->token == tkendofline) ++t;
  return t;
}
// The line starting at t is `end repeat` and ends there.
inline bool isendrepeatline(const atom* t) {
  return t->token == tkend && t[1].token == tkrepeat && endsline(t + 2);
}
// The line after a command statement's: its first token, and whether it is an end repeat line
// ending there, which the statement's round may run with no trip round the runner. Looked for
// once and kept in the statement's first token (`atom::link`, which a statement's first command
// word uses for nothing else: the tokens to that line, left as it was where the bound cut the line
// short; `atom::sitecall`: 1 for an end repeat line); looked for again where a later bound comes first.
void keepfollowingline(atom* t, atom* end);
[[gnu::always_inline]] inline atom* followingline(atom* t, atom* end, bool* closesloop) {
  atom* after = t + t->link;
  if (after > t && after < end) [[likely]] {
    *closesloop = t->sitecall != 0;
    return after;
  }
  after = nextline(t, end);
  *closesloop = after < end && isendrepeatline(after);
  return after;
}
// From the line start `from`, the `end` token of the end repeat line that closes the loop that is
// open at `from`; null when none lies before `end`. *switches counts the end switch lines passed.
atom* findendrepeat(atom* from, atom* end, long* switches);
