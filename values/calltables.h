// Variable tables of handler calls that ended, kept with their value records for the calls after.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"
#include "values/fred.h"
#include "values/variables.h"

namespace calltableparts {

inline constexpr int kSpareTables = 16;
// The records kept with a table: a call's message name and its first parameters.
inline constexpr long kKeptRecords = 8;

struct sparetable {
  Handle table;
  long records;  // of a laid-out spare, still holding what its call left in them
  long entries;
  UInt64 layout;  // the layout stamp its entries still have, names included; 0 for none
  UInt64 changes;  // the table's change count when it was given back
};

// The spares, the last given back on top; read in line by takecalltable, which nothing else uses.
extern constinit std::array<sparetable, kSpareTables> spares;
extern constinit int sparecount;
// The calls under way, and how many of the outermost of them may have had their tables seen by
// what can keep a handle past the call.
extern constinit long running;
extern constinit long exposed;

// A new change count for a table kept under its own handle, as an edit of its block would give
// (its bytes stay): the slots tokens kept in it name the old one, which the next call must not meet.
inline void newchanges(memorylayer::blockrecord& table) { table.changes = ++memorylayer::tables.editclock; }

}  // namespace calltableparts

// Empties the first count value records of a table: each owns nothing but its handle after.
void emptyrecords(Handle table, long count);

// A spare table, or null when none is kept, and the count of the entries its block holds. Its
// first *records entries are unnamed owned entries whose value records own nothing, to be filled
// again; the entries after them hold nothing. A spare whose *layout is not 0 holds its entries
// as the call given that stamp bound them (states, name keys, borrowed names), only their
// records emptied. The table is the taker's, to hand back or to dispose of as any table. Inline:
// every call takes one.
inline Handle takecalltable(long* records, long* entries, UInt64* layout) {
  using namespace calltableparts;
  if (sparecount == 0) {
    *records = 0;
    *entries = 0;
    *layout = 0;
    return nullptr;
  }
  const sparetable& spare = spares[std::size_t(--sparecount)];
  *records = spare.records;
  *entries = spare.entries;
  *layout = spare.layout;
  // A laid-out spare's records still hold what its call left in them (a taker through
  // takelaidouttable empties each as it fills it).
  if (spare.layout != 0) emptyrecords(spare.table, spare.records);
  return spare.table;
}

// The spare on top when it holds its entries as the call given that layout stamp (not 0) bound
// them, and *changes its change count (which filling its entries and records in place keeps);
// else null, and the spares are left as they are. Its records still hold what the call before
// left in them: each is emptied (emptyvalue) as it is filled. Inline: a call of a handler like
// the one before takes it.
inline Handle takelaidouttable(UInt64 layout, UInt64* changes) {
  using namespace calltableparts;
  if (sparecount == 0 || layout == 0) return nullptr;
  const sparetable& spare = spares[std::size_t(sparecount - 1)];
  if (spare.layout != layout) return nullptr;
  --sparecount;
  *changes = spare.changes;
  return spare.table;
}

// Disposes the text a value record owns, for a record of a laid-out spare to be filled anew.
void dropvaluetext(fred* record);
// Leaves a record owning nothing but its handle. Inline: every parameter of a laid-out call is
// emptied as it is bound, and most hold no text.
inline void emptyvalue(fred* record) {
  if (record->texthand != nullptr) dropvaluetext(record);
}

// Marks the tables of the calls under way as seen by what may keep a handle past its call (external
// code, a dialog's record): each is kept under a new handle when given back, so that such a
// handle dies with its call instead of reaching the next call's variables. Where nothing saw it,
// the table keeps its handle: nothing but the call and its levels ever held it.
inline void exposecalltables() { calltableparts::exposed = calltableparts::running; }

// Takes over the table of a call that ended, whose binding made its first `bound` entries (owned,
// with no name handles of their own): kept as a spare, its names, texts and shared entries
// dropped, with a new change count (and a new handle when exposecalltables saw it), or disposed
// as dumpvars does once enough are kept. A table that holds just its bound entries keeps them,
// and with them the layout stamp its call ran under (its records emptied as its next call fills
// them).
void givebackanycalltable(Handle table, long bound, UInt64 layout);
// givebackanycalltable, with the common case in line: a laid-out table as large as its call bound
// it, which nothing saw, goes on top of the spares as it is, under a new change count. Always in
// line: every call that ends gives its table back, and the call around it cost as much as the test.
[[gnu::always_inline]] inline void givebackcalltable(Handle table, long bound, UInt64 layout = 0) {
  using namespace calltableparts;
  if (layout != 0 && sparecount < kSpareTables && running > exposed && bound <= kKeptRecords) {
    // A handle is its block's record, and one that nothing but its call saw is live: no one else
    // could have disposed of it.
    auto* record = reinterpret_cast<memorylayer::blockrecord*>(table);
    if (record->size == bound * sizeof(varentry)) {
      newchanges(*record);
      spares[std::size_t(sparecount++)] = sparetable{table, bound, bound, layout, record->changes};
      return;
    }
  }
  givebackanycalltable(table, bound, layout);
}

// While one is open a handler call runs; the spares are disposed when the last one closes, so
// that nothing is kept between scripts.
class calltablescope {
 public:
  calltablescope() { ++calltableparts::running; }
  calltablescope(const calltablescope&) = delete;
  calltablescope& operator=(const calltablescope&) = delete;
  ~calltablescope() {
    if (--calltableparts::running == 0) dropcalltables();
  }

 private:
  static void dropcalltables();
};
