// The order in which a film's frames are shown: a range of indexes run forward or back, a number
// of times or forever, and back and forth for a palindrome.
#pragma once

#include "platform/core/mactypes.h"

struct filmrun {
  SInt32 first = 0, last = 0;  // the range of indexes
  SInt32 current = 0;          // the index shown next
  SInt32 step = 1;             // -1 when descending
  SInt32 repeat = 1;           // runs left
  bool forever = false, palindrome = false;
};

// The options settled: one index turns palindrome and forever off, a palindrome counts each way as
// a run, and descending starts at the end.
void settlerun(filmrun* run, bool descending);

struct filmstep {
  SInt32 index;    // the index to show now
  bool runstart;   // it is the first index of a run
  bool passend;    // it ends a pass through the range
  bool stop;       // nothing follows it
};
// The next index to show, and the run moved on past it.
filmstep advancerun(filmrun* run);
