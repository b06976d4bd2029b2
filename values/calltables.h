// Variable tables of handler calls that ended, kept with their value records for the calls after.
#pragma once

#include "platform/core/mactypes.h"

// A spare table, or null when none is kept, and the count of the entries its block holds. Its
// first *records entries are unnamed owned entries whose value records own nothing, to be filled
// again; the entries after them hold nothing. The table is the taker's, to hand back or to dispose
// of as any table.
Handle takecalltable(long* records, long* entries);
// Takes over the table of a call that ended, whose binding made its first `bound` entries (owned,
// with no name handles of their own): kept as a spare, its names, texts and shared entries
// dropped and under a new handle (so that nothing still holding the call's handle can reach the
// next call's variables), or disposed as dumpvars does once enough are kept.
void givebackcalltable(Handle table, long bound);

// While one is open a handler call runs; the spares are disposed when the last one closes, so
// that nothing is kept between scripts.
class calltablescope {
 public:
  calltablescope() { ++open; }
  calltablescope(const calltablescope&) = delete;
  calltablescope& operator=(const calltablescope&) = delete;
  ~calltablescope() {
    if (--open == 0) dropcalltables();
  }

 private:
  static void dropcalltables();
  static inline long open = 0;
};
