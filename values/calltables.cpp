// Variable tables of handler calls that ended, kept with their value records for the calls after.
//
// A call's table is a handle of entries, each value record a handle of its own: making and
// disposing of them was most of what a short call cost. Spares are kept last in, first out, as
// nested calls end and the next ones begin at the same depth.
#include "values/calltables.h"

#include <array>

#include "platform/core/memory.h"
#include "values/fred.h"
#include "values/variables.h"

namespace calltableparts {
constinit std::array<sparetable, kSpareTables> spares{};
constinit int sparecount = 0;
constinit long running = 0;
constinit long exposed = 0;
}  // namespace calltableparts

namespace {

using calltableparts::kKeptRecords;
using calltableparts::kSpareTables;
using calltableparts::sparecount;
using calltableparts::spares;
using calltableparts::sparetable;

// Drops all but the table's count entries' own value records, which move to its front, at most
// kKeptRecords of them, in unnamed owned entries; the entries after them are left holding
// nothing, so that no handle dropped here is reached through the table again. Answers how many
// it kept. Out of line: a call whose table holds just what it bound, the common case, needs none
// of it.
[[gnu::noinline]] long keeprecords(Handle table, long count) {
  auto* entries = reinterpret_cast<varentry*>(*table);
  long kept = 0;
  for (long index = 0; index < count; ++index) {
    const varentry entry = entries[index];
    entries[index] = varentry{};
    if (entry.state <= kVarShared || entry.value == nullptr) continue;
    if (entry.name != nullptr) DisposeHandle(entry.name);
    if (kept == kKeptRecords) {
      killfred(entry.value);
      continue;
    }
    emptyvalue(reinterpret_cast<fred*>(*entry.value));
    reuserecordentry(&entries[kept++], entry.value);
  }
  return kept;
}

// The record of the table as it is kept: under a new handle, in *table, when its call may have
// been seen (the calls below it then still may), else under its own with a new change count; null
// when it cannot be kept.
memorylayer::blockrecord* keptrecord(Handle* table) {
  using calltableparts::exposed;
  using calltableparts::running;
  if (sparecount == kSpareTables) return nullptr;
  if (running <= exposed) {
    exposed = running - 1;
    Handle renewed = RenewHandle(*table);
    if (renewed == nullptr) return nullptr;
    *table = renewed;
    return memorylayer::liverecord(renewed);
  }
  memorylayer::blockrecord* record = memorylayer::liverecord(*table);
  if (record != nullptr) calltableparts::newchanges(*record);
  return record;
}

}  // namespace

// Out of line: most records a call leaves hold a number or a short text in line, and the calls'
// giveback stays small.
[[gnu::noinline]] void dropvaluetext(fred* record) {
  DisposeHandle(record->texthand);
  record->texthand = nullptr;
}

void emptyrecords(Handle table, long count) {
  const auto* entries = reinterpret_cast<const varentry*>(*table);
  for (long index = 0; index < count; ++index) emptyvalue(reinterpret_cast<fred*>(*entries[index].value));
}

void givebackanycalltable(Handle table, long bound, UInt64 layout) {
  if (table == nullptr) return;
  const memorylayer::blockrecord* record = keptrecord(&table);
  if (record == nullptr) {
    dumpvars(table);
    return;
  }
  // Tables only grow, so one of its bound size holds just the entries bound, in their places.
  const long entries = long(record->size / sizeof(varentry));
  sparetable& spare = spares[std::size_t(sparecount++)];
  spare.table = table;
  spare.entries = entries;
  spare.changes = record->changes;
  if (entries == bound && bound <= kKeptRecords) {
    // A laid-out table's records are emptied as the next call fills them or takecalltable hands
    // them out.
    if (layout == 0) emptyrecords(table, bound);
    spare.records = bound;
    spare.layout = layout;
  } else {
    spare.records = keeprecords(table, entries);
    spare.layout = 0;
  }
}

void calltablescope::dropcalltables() {
  while (sparecount > 0) {
    const sparetable& spare = spares[std::size_t(--sparecount)];
    const auto* entries = reinterpret_cast<const varentry*>(*spare.table);
    for (long index = 0; index < spare.records; ++index) killfred(entries[index].value);
    DisposeHandle(spare.table);
  }
}
