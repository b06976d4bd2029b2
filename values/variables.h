// Script variables: tables of variables, the name rules, lookups through tokens, and `it`.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "values/fred.h"
#include "values/textgap.h"


// States of a variable entry.
enum : SInt16 {
  kVarOwned = -1,   // the table owns the name and the value
  kVarShared = -2,  // the name and value handles belong to the global table
};

struct varentry {
  SInt16 state;
  UInt16 borrowedlength;  // the length of a borrowed name
  UInt32 key;             // name key of the name; 0 for a variable made without a name
  Handle name;            // the name's bytes, without length byte; null for a borrowed name
  Handle value;           // a handle holding the variable's value record (class 6, bound to itself)
  // A name in a text that outlives every table holding the entry (a parameter's, on its handler's
  // first line), so that binding a parameter allocates nothing for its name; or null.
  const char* borrowed;
};

// The entry's name: its handle's bytes or the borrowed ones, cut to 255; empty when it has none.
// Inline: every search of a table reads the names whose keys match.
inline std::string_view entryname(const varentry& entry) {
  if (entry.borrowed != nullptr) return {entry.borrowed, entry.borrowedlength};
  if (entry.name == nullptr) return {};
  const Size length = GetHandleSize(entry.name);
  return {*entry.name, std::size_t(length < 255 ? length : 255)};
}

// 0 when the name may name a new variable or handler; 18 (empty, no letter first, two leading
// underscores) or 97 (a reserved word).
short badname(ConstStr255Param name);

// Fills a new entry holding the empty text, named (or unnamed when name is null); 18 or 97 for a
// refused name, 37 when memory is short, else 0. Nothing is added to a table.
short lowcreate(ConstStr255Param name, varentry* entry);
// Fills a new unnamed entry whose variable takes over the content of the temporary, which then
// owns nothing; 37 when memory is short (the temporary keeps its content). Nothing is added to a
// table.
short adopttemp(fred* temp, varentry* entry);
// Fills a new unnamed entry whose value record is yet to be written, in place, as a new temporary
// (which saves making it elsewhere and copying it in); 37 when memory is short. Then adoptrecord,
// or dumpentry once the record holds a value that owns nothing.
short newrecordentry(varentry* entry);
// Fills an unnamed entry as newrecordentry does, with a value record at hand that owns nothing.
// Inline, as adopttempinto: every parameter of every call is bound through both.
inline void reuserecordentry(varentry* entry, Handle record) {
  *entry = varentry{kVarOwned, 0, 0, nullptr, record, nullptr};
}
// The entry's value record, its text flat (textgap.h).
inline fred* recordof(const varentry& entry) {
  fred* record = reinterpret_cast<fred*>(*entry.value);
  flattentext(record->texthand);
  return record;
}
// The entry's text flat, for a reader of its record.
inline void flattenentry(const varentry& entry) {
  if (entry.value != nullptr) flattentext(reinterpret_cast<const fred*>(*entry.value)->texthand);
}
// The temporary made in the record of newrecordentry's entry becomes the variable's value.
inline void adoptrecord(varentry* entry) {
  // Read in place: a temporary's text has no gap to close.
  fred* record = reinterpret_cast<fred*>(*entry->value);
  // A spare handle of a value that is no text would be copied with every read of the variable.
  if (record->format != kFredHand && record->texthand != nullptr) {
    DisposeHandle(record->texthand);
    record->texthand = nullptr;
  }
  record->fclass = kFredBound;
  record->boundrec = entry->value;
}
// adopttemp for an entry newrecordentry or reuserecordentry filled: nothing is allocated.
inline void adopttempinto(fred* temp, varentry* entry) {
  *recordof(*entry) = *temp;
  adoptrecord(entry);
  temp->texthand = nullptr;
  temp->fclass = kFredReleased;
}
// Names an unnamed entry after bytes that outlive every table that will hold it (cut to 255),
// whose name key is given. Inline: every parameter of every call is named through it.
inline void borrowname(varentry* entry, const char* bytes, long length, UInt32 key) {
  entry->borrowed = bytes;
  entry->borrowedlength = UInt16(length < 255 ? length : 255);
  entry->key = key;
}
// Appends a copy of the entry; 0, or 37 when memory is short (the table is left as it was).
short addvars(Handle table, const varentry* entry);
// Disposes the name and value of an entry that no table holds.
void dumpentry(varentry* entry);

// Makes the token a variable token (7) carrying the name key, with no kept slot: the slot's table
// shares storage with a number token's value, whose bits must never pass for a change count.
void markvariable(atom* token, UInt32 key);
// The variable the token names: 0 and a copy of its entry, or 16. The token becomes a variable
// token (7) carrying the name key, so that later lookups through it skip computing the key.
short findvars(atom* token, const char* scripttext, Handle table, varentry* entry);
// variablevalue for a token whose kept slot does not answer: the entries of the table's record
// (none for a table that is not live) are searched, read where variablevalue found them.
fred* lookupvariable(atom* token, const char* scripttext, const memorylayer::blockrecord* table);
// The layout of the running handler's table. Every call of a handler with as many entries lays its
// fresh table out alike (the message name, then the parameters in their order), so a slot kept
// in one call's table answers in the next one's, which a change count (new with every table)
// cannot tell. The layout holds while the table keeps the change count it had when its call
// began. Stamps have the top bit set, which no change count reaches, so the two never meet.
struct tablelayout {
  UInt64 changes = 0;  // the table's change count when the layout was stamped; 0 for none
  UInt64 stamp = 0;
};
extern constinit tablelayout runninglayout;
// A stamp no layout had before.
UInt64 newlayoutstamp();
// The running handler's table has the stamped layout while it runs, then the one before again.
class layoutscope {
 public:
  layoutscope(Handle table, UInt64 stamp) : layoutscope(HandleChangeCount(table), stamp) {}
  // For a table whose change count its holder kept.
  layoutscope(UInt64 changes, UInt64 stamp) : outer(runninglayout) { runninglayout = tablelayout{changes, stamp}; }
  layoutscope(const layoutscope&) = delete;
  layoutscope& operator=(const layoutscope&) = delete;
  ~layoutscope() { runninglayout = outer; }

 private:
  tablelayout outer;
};
// What a token keeps to name the table state its slot was found in: the layout stamp while the
// table is the running handler's, unchanged since its call began, else its change count.
inline UInt64 slotstate(const memorylayer::blockrecord& table) {
  return table.changes == runninglayout.changes ? runninglayout.stamp : table.changes;
}

// Through a variable token's stored key: the variable's own value record, or null. The kept slot
// is tried in line (every variable read of every statement asks): while the table is unchanged,
// or laid out as the one it was found in, the entry found last is the one a search would find.
inline fred* variablevalue(atom* token, const char* scripttext, const memorylayer::blockrecord* block) {
  if (block != nullptr && token->slottable == slotstate(*block)) {
    const varentry& entry = reinterpret_cast<const varentry*>(block->data)[token->slot];
    if (entry.key == UInt32(token->link)) return recordof(entry);
  }
  return lookupvariable(token, scripttext, block);
}
// The same through the table's handle; a statement that reads several variables finds the table's
// block once and asks the one above.
inline fred* variablevalue(atom* token, const char* scripttext, Handle table) {
  return variablevalue(token, scripttext, memorylayer::liverecord(table));
}
// Through a variable token's stored key: 0 and a copy of the variable's value record, or 16. In
// line: the evaluator reads every variable operand through it.
inline short fastfindvars(atom* token, const char* scripttext, Handle table, fred* value) {
  const fred* found = variablevalue(token, scripttext, table);
  if (found == nullptr) return 16;
  *value = *found;
  return 0;
}
// findvars, creating the variable when it is missing; 0, 18 or 97 for a refused name, or 37 when
// memory is short (nothing is left behind).
short createvars(atom* token, const char* scripttext, Handle table, varentry* entry);

// The variable of that name in the table and its index there: 0, or 16 when it is missing and not
// to be created; with create a missing one is made empty and appended (18, 97 or 37 as lowcreate
// and addvars answer).
short namedvars(Handle table, ConstStr255Param name, bool create, varentry* entry, long* position);
// The variable `it` of the table, created when missing; 0 or 37.
short getitvars(Handle table, varentry* entry);
// Puts a copy of the handle's bytes, or the string, into `it`; 0 or 37.
short handtoit(Handle h, Handle table);
short stringtoit(ConstStr255Param s, Handle table);

// Disposes the table with the names and values of its own entries (shared ones are the global
// table's).
void dumpvars(Handle table);
// Disposes a value record's text handle and the record.
void killfred(Handle valuerecord);
