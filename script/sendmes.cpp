// Handler calls and message dispatch.
//
// A message path is a run of consecutive `hier` entries ending with the entry of kind 7. Each
// entry's handler names are chained through the link fields of their tokens from its firston
// (commands) or firstfun (functions); a chain only ever points forward, and a link that does not
// is taken as its end.
#include "script/sendmes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "externals/codepresence.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/builtincall.h"
#include "script/controlcodes.h"
#include "script/evalroutes.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/keywords.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/plainvalues.h"
#include "script/repeatstack.h"
#include "script/runner.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/statementsend.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "values/calltables.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"
#include "values/namekeys.h"
#include "values/stackcheck.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

using namespace statementsendparts;

constexpr short kErrWrongParameter = 2;
constexpr short kErrNoBuiltin = 2;
constexpr short kErrNoEnd = 17;
constexpr short kErrEndOfLine = 19;
constexpr short kErrExitRepeat = 31;
constexpr short kErrNextRepeat = 35;
constexpr short kErrNoParenthesis = 49;
constexpr short kErrNoStack = 50;
constexpr long kStackWanted = 32768;

bool isblockword(SInt16 token) { return token == tkif || token == tkswitch || token == tktry || token == tkrepeat; }

// The entries of a call's variable table while its parameters are bound: the message name, then
// the parameters. They are written straight into the handle that becomes the table, a spare one
// when one is kept (its value records filled anew), else made and grown through the memory guard,
// so a shortage is answered with 37 like any other. Whatever was never handed over to a table is
// disposed with it.
class bindings {
 public:
  bindings() {
    UInt64 layout = 0;
    entries = takecalltable(&made, &capacity, &layout);
  }
  bindings(const bindings&) = delete;
  bindings& operator=(const bindings&) = delete;
  ~bindings() {
    if (entries == nullptr) return;
    for (long index = 0; index < used; ++index) dumpentry(&(*this)[index]);
    dropspare();
    DisposeHandle(entries);
  }

  long count() const { return used; }
  // The entries named as they were made.
  long namedcount() const { return named; }
  varentry& operator[](long index) { return reinterpret_cast<varentry*>(*entries)[index]; }
  // Where the next entry is made, an unnamed one whose value record owns nothing (as
  // newrecordentry leaves it), or null when memory is short. It is the maker's to fill until
  // keep() counts it; left unfilled, it is disposed with the rest.
  varentry* room() {
    if (used == capacity && !grow()) return nullptr;
    varentry* entry = &(*this)[used];
    if (used < made) {
      reuserecordentry(entry, entry->value);
    } else if (newrecordentry(entry) == 0) {
      made = used + 1;
    } else {
      return nullptr;
    }
    return entry;
  }
  void keep(bool withname) {
    ++used;
    if (withname) ++named;
  }

  // The table holding the entries, handed over, or null when memory is short (the entries stay here).
  Handle table() {
    if (entries == nullptr && !grow()) return nullptr;
    dropspare();
    // A shrink, which cannot fail; a table as large as it needs, as a spare of a call like this
    // one is, stays as it came, its change count new with its handle.
    if (used != capacity) SetHandleSize(entries, Size(used) * Size(sizeof(varentry)));
    Handle handed = entries;
    entries = nullptr;
    used = 0;
    made = 0;
    named = 0;
    capacity = 0;
    return handed;
  }

 private:
  // Room for a call's message name and up to seven parameters: one small block.
  static constexpr long kFirstCapacity = 8;
  bool grow() {
    const long wanted = capacity < kFirstCapacity ? kFirstCapacity : 2 * capacity;
    const Size bytes = Size(wanted) * Size(sizeof(varentry));
    if (entries == nullptr) {
      entries = guardednewhandle(bytes);
      if (entries == nullptr) return false;
    } else if (!guardedsethandlesize(entries, bytes)) {
      return false;
    }
    capacity = wanted;
    return true;
  }
  // Disposes the value records made or kept past the entries in use.
  void dropspare() {
    for (long index = used; index < made; ++index) killfred((*this)[index].value);
    made = used;
  }
  Handle entries = nullptr;
  long used = 0;
  long made = 0;  // the entries from the first holding a value record
  long named = 0;
  long capacity = 0;
};

// A parameter name token of a handler's first line that was accepted as a name before: it keeps
// the name's key, as a variable token does.
bool acceptedname(const atom* name) { return name->token == tkvariable; }

// The name key of a parameter name token; 18 or 97 for a refused name. A name is checked only
// until it is accepted once.
short parameterkey(const atom* name, const char* text, UInt32* key) {
  if (acceptedname(name)) {
    *key = UInt32(name->link);
    return 0;
  }
  Str255 bytes;
  const long length = name->length < 255 ? name->length : 255;
  bytes[0] = UInt8(length);
  BlockMove(text + name->offset, bytes + 1, length);
  if (const short err = badname(bytes)) return err;
  getkey(bytes, key);
  return 0;
}

// Names an entry after its parameter name token: the handler's text outlives the call's table.
void nameparameter(varentry* entry, const atom* name, const char* text, UInt32 key) {
  borrowname(entry, text + name->offset, name->length, key);
}

// The parameter name after `name` on a handler's first line, or null at its end or where its
// commas are missing (binding names then reports the fault).
const atom* nextparameter(const atom* name) {
  if (name == nullptr || endsline(name)) return nullptr;
  ++name;
  if (endsline(name) || name->token != tkcomma) return nullptr;
  return endsline(name + 1) ? nullptr : name + 1;
}

// Keeps the entry made in the table's room as a variable of the given state, named after the
// parameter name token when one is given.
void keepentry(bindings& table, varentry* entry, SInt16 state, const atom* name, const char* text, UInt32 key) {
  entry->state = state;
  if (name != nullptr) nameparameter(entry, name, text, key);
  table.keep(name != nullptr);
}

// Adds a variable (see keepentry) whose value make(fred*) makes in its record as a new temporary,
// answering 0 or an error; 0, make's error, or 37 when memory is short.
template <typename Make>
short addmadevalue(bindings& table, SInt16 state, const atom* name, const char* text, UInt32 key, Make make) {
  varentry* entry = table.room();
  if (entry == nullptr) return kErrNoMemory;
  // make initialises the whole record first, as every maker of a new temporary does, so the
  // record owns nothing should it fail. It is read in place: no variable's text, with a gap to
  // close, was ever in it.
  if (const short err = make(reinterpret_cast<fred*>(*entry->value))) return err;
  adoptrecord(entry);
  keepentry(table, entry, state, name, text, key);
  return 0;
}

// The handler of the message in one entry's chain, or null.
atom* findhandler(hier* entry, const atom* message, const char* text, bool function) {
  if (entry->tokens == nullptr || entry->tokenptr == nullptr) return nullptr;
  const long count = long(atomcount(entry->tokens));
  long index = function ? entry->firstfun : entry->firston;
  while (index > 0 && index < count) {
    atom* name = entry->tokenptr + index;
    if (sameword(name, entry->textptr, message, text)) return name;
    if (name->link <= index) break;
    index = name->link;
  }
  return nullptr;
}

// Walks the arguments of a message from p, its first (past a function's parenthesis): bind(p,
// state, &used) evaluates each in turn, the first of state 1, into its entry and answers 0 or an
// error, `used` being the tokens it covered. 0 or the first error.
template <typename Bind>
[[gnu::always_inline]] inline short eachargument(atom* p, bool function, Bind bind) {
  if (function && p->token == tkrightparen) return 0;
  for (SInt16 state = 1;; ++state) {
    if (!function && endsline(p)) return 0;
    long used = 0;
    if (const short err = bind(p, state, &used)) return err;
    if (const short aborted = pollabort()) return aborted;
    if (used <= 0) return kErrWrongParameter;
    p += used;
    if (function) {
      if (p->token == tkrightparen) return 0;
      if (p->token != tkcomma) return kErrWrongParameter;
      ++p;
    } else if (p->token == tkcomma) {
      ++p;
    }
  }
}

// Evaluates the argument at p of a function call's or a command's message into the value, as
// expression would, `used` being the tokens it covered: a plain argument (for a function call,
// also `a op b` of plain operands) without expression's frame.
[[gnu::always_inline]] inline short argumentvalue(hier* path, atom* p, bool function, const char* text,
                                                  Handle callervars, long* used, fred* value) {
  *used = 1;
  if (function) {
    if (plainargumentvalue(p, text, callervars, used, value)) return 0;
  } else if ((p[1].token == tkcomma || endsline(p + 1)) && plainoperandvalue(p, text, callervars, value)) {
    return 0;
  }
  return expression(path, p, text, callervars, used, value);
}

// Evaluates the message's parameters in the caller's variables into entries of state 1, 2, ...
// An entry whose parameter name was accepted before is named at once.
short bindvalues(hier* path, atom* message, const char* text, Handle callervars, bool function,
                 const atom* handlername, const char* handlertext, bindings& table) {
  atom* p = message + 1;
  if (function) {
    if (p->token != tkleftparen) return kErrNoParenthesis;
    ++p;
  }
  const atom* header = endsline(handlername + 1) ? nullptr : handlername + 1;
  return eachargument(p, function, [&](atom* argument, SInt16 state, long* used) {
    const atom* name = header != nullptr && acceptedname(header) ? header : nullptr;
    header = nextparameter(header);
    // Evaluated straight into the entry's record, which holds nothing again should it fail.
    auto evaluate = [&](fred* value) {
      return argumentvalue(path, argument, function, text, callervars, used, value);
    };
    return addmadevalue(table, state, name, handlertext, name ? UInt32(name->link) : 0, evaluate);
  });
}

// Names the parameter entries after the handler's first line; *at is where an error arose. A name
// accepted once is marked in its token, so later calls name its entry as they bind it.
short bindnames(atom* handlername, const char* text, bindings& table, atom** at) {
  atom* q = handlername + 1;
  for (long index = 1; !endsline(q); ++index) {
    *at = q;
    UInt32 key = 0;
    if (index < table.count()) {
      varentry& entry = table[index];
      if (entry.state != index) return kErrWrongParameter;
      if (entry.borrowed == nullptr) {
        if (const short err = parameterkey(q, text, &key)) return err;
        nameparameter(&entry, q, text, key);
      }
    } else {
      // A parameter without an argument is an empty variable, outside the numbered ones.
      if (const short err = parameterkey(q, text, &key)) return err;
      auto empty = [](fred* value) {
        newfred(value, kFredTemp, kFredInline, 0);
        return short(0);
      };
      if (const short err = addmadevalue(table, kVarOwned, q, text, key, empty)) return err;
    }
    if (!acceptedname(q)) markvariable(q, table[index].key);
    ++q;
    if (endsline(q)) break;
    if (q->token != tkcomma) {
      *at = q;
      return kErrEndOfLine;
    }
    ++q;
  }
  return 0;
}

// The `end` token of the handler's end line, or null when the script has none for it.
atom* findhandlerend(hier* entry, atom* handlername) {
  atom* limit = entry->tokenptr + atomcount(entry->tokens);
  for (atom* s = nextline(handlername, limit); s < limit && s->token != tkendoftext; s = nextline(s, limit)) {
    if (s->token != tkend) continue;
    if (isblockword(s[1].token)) continue;
    return sameword(s + 1, entry->textptr, handlername, entry->textptr) ? s : nullptr;
  }
  return nullptr;
}

// What every call of a handler needs, kept for the handlers called last, each with the change
// count of the tokens it was found in: tokens made anew, or changed, have another count, so what
// was kept for them no longer matches.
struct handlermemo {
  UInt64 changes = 0;
  const atom* handlername = nullptr;
  atom* closing = nullptr;  // findhandlerend's answer
  atom* body = nullptr;     // the first token after the handler's first line
  // The parameter names of the first line once a call named them all: each is then accepted, so
  // a call with as many arguments has its entries named as they are bound. -1 until then.
  long named = -1;
  // The layout stamp of the call tables of that many entries; calls with another count take a
  // new stamp, so a stamp only ever names one layout.
  long entries = 0;
  UInt64 layout = 0;
  // The most arguments a function call may have to bind into a table of that layout, named
  // entries only: one per parameter, the handler's end found. -1 while there is none.
  long laidoutarguments = -1;

  UInt64 layoutfor(long count) {
    if (count != entries) {
      entries = count;
      layout = newlayoutstamp();
      uplaidout();
    }
    return layout;
  }
  void namedall(long count) {
    named = count;
    uplaidout();
  }
  // Whether this is the memo of the handler in tokens of that change count (0: never counted).
  bool keeps(const atom* name, UInt64 count) const { return count != 0 && changes == count && handlername == name; }

 private:
  void uplaidout() { laidoutarguments = closing != nullptr && entries == named + 1 ? named : -1; }
};
std::array<handlermemo, 8> handlermemos;

// By the name token's address in 8-byte steps: a token is an odd count of them, so name tokens of
// one script whose indices differ by less than 8 take different slots, as by their indices, with
// no division.
handlermemo& memoslot(const atom* handlername) {
  static_assert(sizeof(atom) % 8 == 0 && (sizeof(atom) / 8) % 2 == 1);
  return handlermemos[(reinterpret_cast<std::uintptr_t>(handlername) / 8) % handlermemos.size()];
}

// The memo of the handler, holding its end (null when the script has none for it); changes is
// the change count of the entry's tokens.
handlermemo& callmemo(hier* entry, atom* handlername, UInt64 changes) {
  handlermemo& memo = memoslot(handlername);
  if (memo.keeps(handlername, changes)) return memo;
  atom* closing = findhandlerend(entry, handlername);
  memo = handlermemo{changes, handlername, closing, closing != nullptr ? nextline(handlername, closing + 1) : nullptr};
  return memo;
}

// The count of parameter names on a handler's first line that bindnames accepted.
long parametercount(const atom* handlername) {
  long count = 0;
  for (const atom* q = handlername + 1; !endsline(q); q = endsline(q + 1) ? q + 1 : q + 2) ++count;
  return count;
}

// Adds entry 0, the message's name, as a text; 0 or 37.
short addmessagename(bindings& table, const char* bytes, long length) {
  return addmadevalue(table, 0, nullptr, nullptr, 0, [=](fred* name) { return bytestonewfred(bytes, length, name); });
}

// A function's return slot, to be filled by return; a handler that ends without one gives the
// empty text, made afterwards. A slot only zeroed, as a function call hands it over, owns nothing
// to release and is left as it is.
inline void clearreturnslot(fred* returnslot) {
  if (returnslot != nullptr && returnslot->fclass != 0) {
    disposfred(returnslot);
    *returnslot = fred{};
  }
}

// Runs the handler's body on a level of its own with the call's bound table, which has that many
// entries and that change count and is run under the layout stamp, then gives the table back.
[[gnu::always_inline]] inline short runhandler(hier* entry, atom* handlername, atom* body, atom* closing,
                                               Handle table, UInt64 tablechanges, long entries, UInt64 stamp,
                                               fred* returnslot) {
  const layoutscope layout(tablechanges, stamp);
  const SInt32 repeattop = mainglobals.repeatcount;
  const SInt32 switchtop = mainglobals.switchcount;
  level* handlerlevel = addrunlevel(table, entry->textptr, entry, body, kSendStatement);
  if (handlerlevel == nullptr) {
    givebackanycalltable(table, entries, stamp);
    return 37;
  }
  const bool localdelimiters = mainglobals.localdelimiters != 0;
  const SInt16 saved[3] = {mainglobals.linedelimiter, mainglobals.itemdelimiter, mainglobals.worddelimiter};
  if (localdelimiters) {
    mainglobals.linedelimiter = dummylevl.linedelimiter;
    mainglobals.itemdelimiter = dummylevl.itemdelimiter;
    mainglobals.worddelimiter = dummylevl.worddelimiter;
  }
  short result = runblock(entry, handlername, body, closing - 1, table, returnslot);
  if (returnslot != nullptr && returnslot->fclass == 0 && charstonewfred("", 0, returnslot) != 0 && result <= 0) {
    result = 37;
  }
  deletelevel(1);
  if (localdelimiters && mainglobals.localdelimiters) {
    mainglobals.linedelimiter = saved[0];
    mainglobals.itemdelimiter = saved[1];
    mainglobals.worddelimiter = saved[2];
  }
  restorestacks(repeattop, switchtop);
  // A return's exit first: most handlers end by one.
  if (result == kExitHandler) {
    result = 0;
  } else if (result == kExitRepeat) {
    result = kErrExitRepeat;
  } else if (result == kNextRepeat) {
    result = kErrNextRepeat;
  }
  if (result > 0) posterror(entry, body, entry->textptr);
  givebackcalltable(table, entries, stamp);
  return result;
}

// Whether the length bytes at a and b are the same. Handler names are short: up to 8 bytes are
// compared in line, by two overlapping reads of each where there are 4 or more, where the
// library's compare costs a call.
bool samebytes(const unsigned char* a, const char* b, std::size_t length) {
  if (length > 8) return std::memcmp(a, b, length) == 0;
  if (length >= 4) {
    UInt32 head[2];
    UInt32 tail[2];
    std::memcpy(&head[0], a, 4);
    std::memcpy(&head[1], b, 4);
    std::memcpy(&tail[0], a + length - 4, 4);
    std::memcpy(&tail[1], b + length - 4, 4);
    return head[0] == head[1] && tail[0] == tail[1];
  }
  // Its first, middle and last bytes are all of a name of 1 to 3.
  const auto same = [&](std::size_t index) { return a[index] == static_cast<unsigned char>(b[index]); };
  return length == 0 || (same(0) && same(length / 2) && same(length - 1));
}

// Whether the message name entry of a table given back still holds the name, as its record was
// left: in line and bound to it, as the call before wrote it (no script names the entry, so
// nothing else writes it).
bool holdsname(const varentry& entry, const char* bytes, long length) {
  const fred& name = *reinterpret_cast<const fred*>(*entry.value);
  return name.fclass == kFredBound && name.format == kFredInline && name.boundrec == entry.value &&
         name.inlinetext[0] == length && samebytes(name.inlinetext + 1, bytes, std::size_t(length));
}

// Writes the message name into entry 0 of a table an earlier call of the handler laid out, unless
// it holds it still; 0, or 37 when memory is short.
short namelaidout(Handle table, const atom* message, const char* text) {
  varentry* name = reinterpret_cast<varentry*>(*table);
  if (holdsname(*name, text + message->offset, message->length)) return 0;
  fred* record = recordof(*name);
  emptyvalue(record);
  if (const short err = bytestonewfred(text + message->offset, message->length, record)) return err;
  adoptrecord(name);
  return 0;
}

// The mark of a function call site's `sitecall` (below) for one token per argument.
constexpr SInt16 kOneTokenEach = 0x4000;
// A remembered function call site's argument count.
long rememberedarguments(const atom* site) { return (site->sitecall & ~kOneTokenEach) - 2; }
// Whether each argument of a remembered function call site is one token.
bool onetokeneach(const atom* site) { return (site->sitecall & kOneTokenEach) != 0; }

// Binds the arguments of a remembered call site of one token each into the entries of a laid-out
// table as bindlaidout's walk would, without its count of each argument's tokens, where each is a
// plain operand; *all tells whether they were. An argument that is none leaves the site to the walk
// from then on: what was bound is bound again, as plain operands run nothing. 0, or the abort request.
[[gnu::always_inline]] inline short bindoperands(atom* site, const char* text, Handle callervars, varentry* entries,
                                                 bool* all) {
  const long arguments = rememberedarguments(site);
  atom* p = site + 2;
  for (long state = 1; state <= arguments; ++state, p += 2) {
    fred* record = reinterpret_cast<fred*>(*entries[state].value);
    emptyvalue(record);
    if (!plainoperandvalue(p, text, callervars, record)) {
      site->sitecall = SInt16(site->sitecall & ~kOneTokenEach);
      return 0;
    }
    adoptrecord(&entries[state]);
    entries[state].state = SInt16(state);
    if (const short aborted = pollabort()) return aborted;
  }
  *all = true;
  return 0;
}

// Fills the parameter entries of a table an earlier call of the handler laid out (the message
// name, then each of the handler's parameters named in its entry, each record emptied as it is
// filled) for a function call whose site has at most that many arguments: each argument evaluated in
// the caller's variables, an empty variable for each parameter left. 0 or an error, as
// bindvalues answers; what was made is in the records either way.
short bindlaidout(hier* path, atom* message, const char* text, Handle callervars, Handle table, long parameters) {
  // The table is no one else's while its call binds, so its entries and records stay in place.
  varentry* const entries = reinterpret_cast<varentry*>(*table);
  auto recordat = [entries](long index) { return reinterpret_cast<fred*>(*entries[index].value); };
  long bound = 0;
  // Past the name and its parenthesis.
  bool all = false;
  // Kept off the walk's straight line (as though rare), which then keeps its registers.
  if (onetokeneach(message)) [[unlikely]] {
    if (const short aborted = bindoperands(message, text, callervars, entries, &all)) return aborted;
    if (all) bound = rememberedarguments(message);
  }
  const short err = all ? 0 : eachargument(message + 2, true, [&](atom* p, SInt16 state, long* used) {
    varentry* entry = &entries[state];
    fred* record = recordat(state);
    emptyvalue(record);
    if (const short failed = argumentvalue(path, p, true, text, callervars, used, record)) return failed;
    adoptrecord(entry);
    entry->state = state;
    bound = state;
    return short(0);
  });
  if (err != 0) return err;
  for (long index = bound + 1; index <= parameters; ++index) {
    emptyvalue(recordat(index));
    newfred(recordat(index), kFredTemp, kFredInline, 0);
    adoptrecord(&entries[index]);
    entries[index].state = kVarOwned;
  }
  return 0;
}

// The memo of the handler when one is kept for its tokens' change count, else null.
const handlermemo* keptmemo(const atom* handlername, UInt64 changes) {
  const handlermemo& memo = memoslot(handlername);
  return memo.keeps(handlername, changes) ? &memo : nullptr;
}

// A function call whose site has that many arguments (-1 when not known) binds into a table the
// handler's last call laid out, when the spare on top is one: its entries keep their names, and
// *tablechanges is its change count. Null when there is none, nothing taken; *memo is the
// handler's memo when one is kept.
Handle laidouttable(const atom* handlername, UInt64 changes, long arguments, const handlermemo** memo,
                    UInt64* tablechanges) {
  if (arguments < 0) return nullptr;
  *memo = keptmemo(handlername, changes);
  const handlermemo* kept = *memo;
  if (kept == nullptr || arguments > kept->laidoutarguments) return nullptr;
  return takelaidouttable(kept->layout, tablechanges);
}

// Calls the handler whose name token is `handlername` in `entry`, whose tokens have that change
// count, binding its entries one by one and naming them after the handler's first line: every
// call but a function call into a table laid out by the handler before (calllaidout).
[[gnu::noinline]] short callhandler(hier* entry, atom* handlername, UInt64 changes, hier* path, atom* message,
                                    const char* text, Handle callervars, fred* returnslot) {
  const bool function = returnslot != nullptr;
  const calltablescope running;
  bindings bound;
  short err = addmessagename(bound, text + message->offset, message->length);
  if (err == 0) {
    err = bindvalues(path, message, text, callervars, function, handlername, entry->textptr, bound);
    if (err > 0) posterror(path, message, text);
  }
  // Fetched once the arguments are bound: calls made while binding them may take its place. A
  // name accepted only by such a call left the entries bound before it unnamed.
  handlermemo* memo = err == 0 ? &callmemo(entry, handlername, changes) : nullptr;
  atom* at = handlername;
  const long arguments = bound.count() - 1;
  if (err == 0 && (arguments != memo->named || bound.namedcount() != arguments)) {
    err = bindnames(handlername, entry->textptr, bound, &at);
    if (err > 0) posterror(entry, at, entry->textptr);
    if (err == 0) memo->namedall(parametercount(handlername));
  }
  if (err == 0 && memo->closing == nullptr) {
    err = kErrNoEnd;
    posterror(entry, handlername, entry->textptr);
  }
  if (err != 0) return err;
  clearreturnslot(returnslot);
  const long entries = bound.count();
  Handle table = bound.table();
  if (table == nullptr) return 37;
  return runhandler(entry, handlername, memo->body, memo->closing, table, HandleChangeCount(table), entries,
                    memo->layoutfor(entries), returnslot);
}

// A function call into `table`, which laidouttable took for it under the handler's memo `kept`
// (its change count `tablechanges`): the handler's entries are only filled, and it runs in the
// caller's frame. In line: the one function call a remembered site makes.
[[gnu::always_inline]] inline short calllaidout(hier* entry, atom* handlername, const handlermemo* kept,
                                                Handle table, UInt64 tablechanges, hier* path, atom* message,
                                                const char* text, Handle callervars, fred* returnslot) {
  // Copied first: calls made while binding may take the memo's place.
  atom* body = kept->body;
  atom* closing = kept->closing;
  const long entries = kept->entries;
  const UInt64 stamp = kept->layout;
  short err = namelaidout(table, message, text);
  if (err == 0) {
    err = bindlaidout(path, message, text, callervars, table, entries - 1);
    if (err > 0) posterror(path, message, text);
  }
  if (err != 0) {
    givebackanycalltable(table, entries, stamp);
    return err;
  }
  clearreturnslot(returnslot);
  return runhandler(entry, handlername, body, closing, table, tablechanges, entries, stamp, returnslot);
}

// Whether the search of the path can be skipped: a built-in no script ever shadowed.
[[gnu::always_inline]] inline bool unshadowed(const atom* message, bool function) {
  const int index = handledtokenindex(message->token);
  if (index < 0) return false;
  const bool command = intokenrange(message->token, commandtokens);
  if (command == function) return false;
  return mainglobals.handledtokens[index] == 0;
}

// The handler a call site found in the first script of its path, kept while that script's tokens
// are unchanged, so that a recursive call, or one from a handler to another of its own script,
// goes straight to it. The site's own token keeps it, so that no call site evicts another's:
// its slot table holds the change count of those tokens (never 0, never repeated by another
// handle, and never a stamp, which other code writes into that word), its link the index of the
// handler's name token, and `sitecall` the kind of call (see remember below). A call's name token
// has no other use for these, and a token made anew holds none of them.
// Only the name tokens of calls by words of no vocabulary keep a handler: their words are free.
bool remembers(const atom* site) { return site->token == tkunknown; }

// A site's `sitecall`: 0 for a command; for a function call, its argument count (-1 when not
// known) plus 2, with kOneTokenEach for a call of one token per argument (see oneeach).
constexpr SInt16 kCommandSite = 0;
SInt16 sitecallof(bool function, long arguments, bool onetokeneach) {
  if (!function) return kCommandSite;
  if (arguments < 0 || arguments >= kOneTokenEach - 2) return 1;
  return SInt16((arguments + 2) | (onetokeneach ? kOneTokenEach : 0));
}

// The arguments of a function call: its commas outside nested parentheses, one more; -1 for a
// call with no parenthesis or none that closes on its line. Each argument after the first
// follows such a comma, so a call never binds more.
long argumentsof(const atom* site) {
  if (site[1].token != tkleftparen) return -1;
  const atom* t = site + 2;
  if (t->token == tkrightparen) return 0;
  long commas = 0;
  for (int depth = 0; !endsline(t); ++t) {
    if (t->token == tkleftparen) {
      ++depth;
    } else if (t->token == tkrightparen) {
      if (depth-- == 0) return commas + 1;
    } else if (t->token == tkcomma && depth == 0) {
      ++commas;
    }
  }
  return -1;
}

// Whether a function call site of that many arguments (argumentsof) has one token for each: its
// tokens alternate between the arguments and the commas after them, up to its parenthesis.
bool oneeach(const atom* site, long arguments) {
  for (long index = 0; index < arguments; ++index) {
    if (site[3 + 2 * index].token != (index + 1 < arguments ? tkcomma : tkrightparen)) return false;
  }
  return arguments > 0;
}

// Whether the site found its handler in the entry and nothing changed since; changes is the
// change count of the entry's tokens. Inline: every call of a handler asks.
[[gnu::always_inline]] inline bool remembered(const hier* entry, const atom* site, bool function, UInt64 changes) {
  return remembers(site) && changes != 0 && site->slottable == changes &&
         (site->sitecall != kCommandSite) == function && entry->tokenptr != nullptr;
}

void rememberhandler(const hier* entry, atom* site, bool function, const atom* handlername, UInt64 changes) {
  if (!remembers(site) || changes == 0) return;
  site->link = SInt32(handlername - entry->tokenptr);
  const long arguments = function ? argumentsof(site) : -1;
  site->sitecall = sitecallof(function, arguments, oneeach(site, arguments));
  site->slottable = changes;
}

// The handler of the message in the path's first entry, or null; changes is the change count of
// the entry's tokens.
atom* firsthandler(hier* entry, atom* message, const char* text, bool function, UInt64 changes) {
  if (remembered(entry, message, function, changes)) return entry->tokenptr + message->link;
  atom* found = findhandler(entry, message, text, function);
  if (found != nullptr) rememberhandler(entry, message, function, found, changes);
  return found;
}

// Brings an entry copied from a script slot up to date. Each entry is brought up to date as the
// search reaches it, so a call taken by the first entry copies none of the slots after it, and an
// entry reached after a handler passed is read as that handler left its slot.
void refreshentry(hier* entry) {
  if (entry->slotptr != nullptr && entry->slotptr != entry) *entry = *entry->slotptr;
}

// A message no script took: the external code of its name, else the built-in command or function.
[[gnu::always_inline]] inline short deliveroutside(hier* path, atom* message, const char* text, Handle vars,
                                                  fred* returnslot) {
  if (scripthooks.xlookup) {
    short found = 0;
    const short result = scripthooks.xlookup(path, message, text, vars, &found, returnslot);
    if (found && result != kPass) {
      if (result > 0) posterror(path, message, text);
      return result;
    }
  }
  if (returnslot != nullptr) return builtinfunction(path, message, text, vars, returnslot);
  if (scripthooks.syscom == nullptr) {
    posterror(path, message, text);
    return kErrNoBuiltin;
  }
  return scripthooks.syscom(path, message, text, vars);
}

// The message to the path's entries from `first` on, then outside the scripts.
short deliverfrom(hier* path, int first, atom* message, const char* text, Handle vars, fred* returnslot) {
  const bool function = returnslot != nullptr;
  // A message sent without a path (an expression evaluated outside any script) has no scripts.
  if (path != nullptr && !unshadowed(message, function)) {
    for (int n = first; n < kPathEntries; ++n) {
      hier* entry = path + n;
      refreshentry(entry);
      // The first entry's count is read at once, for its remembered handler; the others' only
      // for the handler found there.
      const UInt64 counted = n == 0 ? HandleChangeCount(entry->tokens) : 0;
      if (atom* handlername = n == 0 ? firsthandler(entry, message, text, function, counted)
                                     : findhandler(entry, message, text, function)) {
        const UInt64 changes = n == 0 ? counted : HandleChangeCount(entry->tokens);
        const short result = callhandler(entry, handlername, changes, path, message, text, vars, returnslot);
        if (result != kPass) return result;
      }
      if (entry->kind == 7) break;
    }
  }
  return deliveroutside(path, message, text, vars, returnslot);
}

// What every send does before its delivery: updates drawn when due, the stack's room and the
// abort request; 0, or the error that stops the send (recorded at the message).
[[gnu::always_inline]] inline short beforesend(hier* path, atom* message, const char* text) {
  pollupdates();
  if (nostack(kStackWanted)) {
    posterror(path, message, text);
    return kErrNoStack;
  }
  // The abort request is polled here as the runner polls it after each statement, so that work
  // which runs no statement (binding many parameters, a deep descent of calls) stops at once too.
  if (const short aborted = pollabort()) {
    posterror(path, message, text);
    return aborted;
  }
  return 0;
}

// A delivery from the path's entry `first` on, on the level of the handler running it (a
// statement) or on a level of its own (any other send). Out of line: a site that remembers its
// handler needs none of it, and its send's frame stays small.
[[gnu::noinline]] short deliveronlevel(hier* path, int first, atom* message, const char* text, Handle variables,
                                       fred* returnslot, short kind) {
  level* current = kind == kSendStatement ? currentlevel() : nullptr;
  const bool pushed = current == nullptr;
  if (pushed && (current = addlevel(1)) == nullptr) return 37;
  sendat(current, path, message, text, variables, kind);
  const short result = deliverfrom(path, first, message, text, variables, returnslot);
  aftersend();
  deletelevel(pushed ? 1 : 0);
  return result;
}

// A function call or a statement whose handler the site remembers in the path's first script
// goes straight to it. A function call has no level of the send's own: only what runs outside the
// scripts reads that level, and the arguments are evaluated on the caller's, as a level-free
// built-in runs; a statement is sent from the running level, as deliveronlevel sends it. Should
// the handler pass, *result is kPass and the rest of the path is the caller's to deliver to.
// False, with nothing done, when the site remembers no handler there.
[[gnu::always_inline]] inline bool sendremembered(hier* path, atom* message, const char* text, Handle variables,
                                                 fred* returnslot, short kind, short* result) {
  if (path == nullptr || !remembers(message)) return false;
  level* current = nullptr;
  if (kind == kSendStatement) {
    if ((current = currentlevel()) == nullptr) return false;
  } else if (kind != kSendFunction) {
    return false;
  }
  refreshentry(path);
  const UInt64 changes = HandleChangeCount(path->tokens);
  if (!remembered(path, message, returnslot != nullptr, changes)) return false;
  atom* handlername = path->tokenptr + message->link;
  if (current != nullptr) sendat(current, path, message, text, variables, kind);
  const calltablescope running;
  const handlermemo* kept = nullptr;
  UInt64 tablechanges = 0;
  Handle table = returnslot != nullptr
                     ? laidouttable(handlername, changes, rememberedarguments(message), &kept, &tablechanges)
                     : nullptr;
  if (table != nullptr) {
    *result = calllaidout(path, handlername, kept, table, tablechanges, path, message, text, variables, returnslot);
  } else {
    *result = callhandler(path, handlername, changes, path, message, text, variables, returnslot);
  }
  if (*result != kPass) aftersend();
  return true;
}

// A built-in function call that deliverfrom would take to its deliveroutside, where xlookup
// would answer nothing.
[[gnu::always_inline]] inline bool levelfreecall(const atom* message, const fred* returnslot) {
  return levelfreebuiltin(message) && returnslot != nullptr;
}

// A send after its polls. A site that remembers a handler is a word of no vocabulary, never a
// level-free built-in's, so it is asked first.
[[gnu::always_inline]] inline short sendpolled(hier* path, atom* message, const char* text, Handle variables,
                                              fred* returnslot, short kind) {
  short result = 0;
  int first = 0;
  if (sendremembered(path, message, text, variables, returnslot, kind, &result)) {
    if (result != kPass) return result;
    // Passed by the remembered handler: on to the rest of the path, on the running level (a
    // statement) or a level of its own (a function call).
    first = path->kind == 7 ? kPathEntries : 1;
  } else if (levelfreecall(message, returnslot)) {
    // The function runs on the caller's level, as deliveroutside would run it on the send's own.
    result = builtinfunction(path, message, text, variables, returnslot);
    aftersend();
    return result;
  }
  return deliveronlevel(path, first, message, text, variables, returnslot, kind);
}

}  // namespace

short sendmes(hier* path, atom* message, const char* text, Handle variables, fred* returnslot, short kind) {
  if (const short stop = beforesend(path, message, text)) return stop;
  return sendpolled(path, message, text, variables, returnslot, kind);
}

short sendstatement(hier* path, atom* message, const char* text, Handle variables) {
  if (const short stop = beforesend(path, message, text)) return stop;
  level* current = currentlevel();
  if (current == nullptr || !unshadowed(message, false)) {
    return sendpolled(path, message, text, variables, nullptr, kSendStatement);
  }
  // A built-in no script shadows: sendpolled's delivery with none of the path's search, its
  // command function called straight where no external code may take the word.
  sendat(current, path, message, text, variables, kSendStatement);
  const statementcommand command = ungatedcommand(message->token);
  short result = 0;
  if (command == nullptr || (scripthooks.xlookup && mightfindcode())) {
    result = deliveroutside(path, message, text, variables, nullptr);
  } else if ((result = command(path, message, text, variables)) > 0) {
    posterror(path, message, text);
  }
  aftersend();
  return result;
}

void installmessagesender() { evalhooks.sendmes = sendmes; }

namespace statementsendparts {

updatepacing pacing;

void serviceupdates() {
  constexpr int kUnreadSends = 16;
  const UInt32 now = CoarseTickCount();
  const bool still = now == pacing.lastread;
  pacing.lastread = now;
  if (now <= pacing.nextick) {
    pacing.unread = still ? kUnreadSends : 0;
    return;
  }
  if (scripthooks.serviceupdates && !mainglobals.dropreceiving) scripthooks.serviceupdates();
  const bool background = scripthooks.inbackground && scripthooks.inbackground();
  pacing.nextick = now + UInt32(background ? mainglobals.bgscripttime : mainglobals.fgscripttime);
}

}  // namespace statementsendparts

void resetupdatepacing() { pacing = updatepacing{}; }
