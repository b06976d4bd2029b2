// Script variables: tables of variables, the name rules, lookups through tokens, and `it`.
//
// A table is a handle of varentry records in the order they were added; it is scanned linearly,
// comparing the 32-bit name key first and the names (apart from case) only on a key match.
#include "values/variables.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/charclass.h"
#include "script/keywords.h"
#include "script/tokens.h"
#include "store/memoryguard.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

// Keyword tokens that may not name a variable or a handler; the other nouns may.
constexpr bool reservedtoken(SInt16 t) {
  return t < 1029 || (t > 2000 && t < 2223) || (t > 3000 && t < 3204) || (t > 4000 && t < 4317) ||
         (t > 5000 && t < 5038) || (t > 7000 && t < 7014) || (t > 8000 && t < 8005) || (t > 9000 && t < 9004) ||
         (t > 10000 && t < 10025);
}

// The name a token stands for: its cached name, else its bytes in the script text, cut to 255.
void tokenname(const atom* token, const char* scripttext, StringPtr name) {
  if (token->name) {
    stringtostring(token->name, name);
    return;
  }
  const auto length = std::size_t(std::clamp<SInt32>(token->length, 0, 255));
  name[0] = static_cast<unsigned char>(length);
  std::memcpy(name + 1, scripttext + token->offset, length);
}

varentry* entries(Handle table) { return reinterpret_cast<varentry*>(*table); }
long entrycount(Handle table) { return table ? long(GetHandleSize(table) / Size(sizeof(varentry))) : 0; }

// The name a token stands for, read in place: its cached name, else its bytes, cut to 255. In
// line, as namematches: a variable read whose kept slot does not answer runs both.
[[gnu::always_inline]] inline std::string_view tokenview(const atom* token, const char* scripttext) {
  if (token->name) return {reinterpret_cast<const char*>(token->name + 1), token->name[0]};
  return {scripttext + token->offset, std::size_t(std::clamp<SInt32>(token->length, 0, 255))};
}

// Names are compared apart from case, the stored name cut to 255 bytes as the token's is.
[[gnu::always_inline]] inline bool namematches(const varentry& entry, std::string_view name) {
  const std::string_view own = entryname(entry);
  return own.size() == name.size() && samename(own.data(), name.data(), long(own.size()));
}

// Index of the first of count entries with the key and the name, or -1.
inline long findentry(const varentry* all, long count, UInt32 key, std::string_view name) {
  for (long i = 0; i < count; ++i)
    if (all[i].key == key && namematches(all[i], name)) return i;
  return -1;
}

// The same in a table (none without one).
inline long findentry(Handle table, UInt32 key, std::string_view name) {
  const long count = entrycount(table);
  return count == 0 ? -1 : findentry(entries(table), count, key, name);
}

// Index of the entry a variable token names, or -1. The index found is kept in the token with the
// table's change count: while the table is unchanged (no entry added, none renamed through a
// resize), the same lookup finds the same entry, so the kept index answers it.
inline long searchtokenentry(atom* token, const char* scripttext, Handle table, UInt64 state) {
  const long index = findentry(table, UInt32(token->link), tokenview(token, scripttext));
  if (index >= 0) {
    token->slottable = state;
    token->slot = UInt32(index);
  }
  return index;
}

// Out of line: tokenentry's kept slot answers most lookups.
[[gnu::noinline]] long findtokenentry(atom* token, const char* scripttext, Handle table, UInt64 state) {
  return searchtokenentry(token, scripttext, table, state);
}

long tokenentry(atom* token, const char* scripttext, Handle table) {
  const memorylayer::blockrecord* block = memorylayer::liverecord(table);
  const UInt64 state = block != nullptr ? slotstate(*block) : 0;
  if (state != 0 && token->slottable == state && entries(table)[token->slot].key == UInt32(token->link)) {
    return long(token->slot);
  }
  return findtokenentry(token, scripttext, table, state);
}

}  // namespace

constinit tablelayout runninglayout;

UInt64 newlayoutstamp() {
  static UInt64 stamps = 0;
  return ++stamps | (UInt64(1) << 63);
}

short badname(ConstStr255Param name) {
  if (name[0] == 0 || tokentable[name[1]] != ccletter) return 18;
  if (name[0] >= 2 && name[1] == '_' && name[2] == '_') return 18;
  const SInt16 token = stringtotoken(name + 1, name[0]);
  if (token == tkunknown) return 0;
  return reservedtoken(token) ? 97 : 0;
}

short lowcreate(ConstStr255Param name, varentry* entry) {
  if (name)
    if (const short refused = badname(name)) return refused;
  const Size namelength = name ? name[0] : 0;
  if (nomemory(namelength + Size(sizeof(fred)))) return 37;
  Handle namehandle = nullptr;
  if (PtrToHand(name ? name + 1 : nullptr, &namehandle, namelength) != noErr || !namehandle) return 37;
  Handle value = NewHandleClear(Size(sizeof(fred)));
  if (!value) {
    DisposeHandle(namehandle);
    return 37;
  }
  // A fresh variable holds the empty text and is bound to its own record.
  fred* f = reinterpret_cast<fred*>(*value);
  f->fclass = kFredBound;
  f->format = kFredInline;
  f->boundrec = value;
  *entry = varentry{};
  entry->state = kVarOwned;
  if (name) getkey(name, &entry->key);
  entry->name = namehandle;
  entry->value = value;
  return 0;
}

short newrecordentry(varentry* entry) {
  if (nomemory(Size(sizeof(fred)))) return 37;
  Handle value = NewHandle(Size(sizeof(fred)));
  if (!value) return 37;
  reuserecordentry(entry, value);
  return 0;
}

short adopttemp(fred* temp, varentry* entry) {
  if (const short err = newrecordentry(entry)) return err;
  adopttempinto(temp, entry);
  return 0;
}

short addvars(Handle table, const varentry* entry) {
  const Size size = GetHandleSize(table);
  if (nomemory(size + Size(sizeof(varentry)))) return 37;
  return PtrAndHand(entry, table, Size(sizeof(varentry))) == noErr ? 0 : 37;
}

void dumpentry(varentry* entry) {
  if (entry->name) DisposeHandle(entry->name);
  killfred(entry->value);
  entry->name = nullptr;
  entry->value = nullptr;
}

namespace {
// Appends a freshly made entry; on a shortage the entry is disposed rather than left unowned.
short appendnew(Handle table, varentry* entry) {
  if (addvars(table, entry) == 0) return 0;
  dumpentry(entry);
  return 37;
}
}  // namespace

void markvariable(atom* token, UInt32 key) {
  token->token = tkvariable;
  token->link = SInt32(key);
  token->slottable = 0;
}

short findvars(atom* token, const char* scripttext, Handle table, varentry* entry) {
  if (token->token != tkvariable) {
    Str255 name;
    tokenname(token, scripttext, name);
    UInt32 key = 0;
    getkey(name, &key);
    if (findentry(table, key, tokenview(token, scripttext)) < 0) return 16;
    markvariable(token, key);
  }
  const long index = tokenentry(token, scripttext, table);
  if (index < 0) return 16;
  *entry = entries(table)[index];
  flattenentry(*entry);
  return 0;
}

fred* lookupvariable(atom* token, const char* scripttext, const memorylayer::blockrecord* table) {
  if (table == nullptr) return nullptr;
  const auto* all = reinterpret_cast<const varentry*>(table->data);
  const long index = findentry(all, long(table->size / sizeof(varentry)), UInt32(token->link), tokenview(token, scripttext));
  if (index < 0) return nullptr;
  token->slottable = slotstate(*table);
  token->slot = UInt32(index);
  return recordof(all[index]);
}

short createvars(atom* token, const char* scripttext, Handle table, varentry* entry) {
  if (findvars(token, scripttext, table, entry) == 0) return 0;
  Str255 name;
  tokenname(token, scripttext, name);
  if (const short result = lowcreate(name, entry)) return result;
  return appendnew(table, entry);
}

short namedvars(Handle table, ConstStr255Param name, bool create, varentry* entry, long* position) {
  UInt32 key = 0;
  getkey(name, &key);
  const long index = findentry(table, key, PascalView(name));
  if (index >= 0) {
    *entry = entries(table)[index];
    flattenentry(*entry);
    if (position != nullptr) *position = index;
    return 0;
  }
  if (!create) return 16;
  const long count = entrycount(table);
  if (const short result = lowcreate(name, entry)) return result;
  if (const short result = appendnew(table, entry)) return result;
  if (position != nullptr) *position = count;
  return 0;
}

short getitvars(Handle table, varentry* entry) {
  static constexpr unsigned char it[] = "\x02it";
  return namedvars(table, it, true, entry, nullptr);
}

short handtoit(Handle h, Handle table) {
  varentry it;
  if (const short result = getitvars(table, &it)) return result;
  return handtofred(h, recordof(it));
}

short stringtoit(ConstStr255Param s, Handle table) {
  varentry it;
  if (const short result = getitvars(table, &it)) return result;
  return stringtofred(s, recordof(it));
}

void killfred(Handle valuerecord) {
  if (!valuerecord) return;
  if (Handle text = reinterpret_cast<fred*>(*valuerecord)->texthand) DisposeHandle(text);
  DisposeHandle(valuerecord);
}

void dumpvars(Handle table) {
  if (!table) return;
  const long count = entrycount(table);
  for (long i = 0; i < count; ++i) {
    const varentry& entry = entries(table)[i];
    if (entry.state <= kVarShared) continue;
    if (entry.name) DisposeHandle(entry.name);
    killfred(entry.value);
  }
  DisposeHandle(table);
}
