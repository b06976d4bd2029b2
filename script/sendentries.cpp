// Sends over the current card's path without taking a window.
#include "script/sendentries.h"

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/hiercache.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/sendcall.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/reftexts.h"
#include "values/fred.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

constexpr short kErrSyntax = 2;
constexpr short kErrEndOfLine = 19;
constexpr short kErrMemory = 37;

// Points currentpath at the card path for the call and gives everything back afterwards.
template <class Body>
short oncardpath(const hier* extra, Body body) {
  hier path[kPathEntries];
  hier* previous = mainglobals.currentpath;
  if (const short err = buildcardpath(path, extra)) return err;
  mainglobals.currentpath = path;
  const short result = body(path);
  dumphier(path);
  mainglobals.currentpath = previous;
  return result;
}

// Tokens refer to their words by offset into text, so both handles have to last until sendmes
// returns.
short xcom(Handle message, Handle vars, short kind) {
  Handle text = nullptr;
  Handle tokens = nullptr;
  short result = buildlongmess(message, &text, &tokens);
  if (result == 0)
    result = oncardpath(nullptr, [&](hier* path) { return sendmes(path, atoms(tokens), *text, vars, nullptr, kind); });
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

short evaluate(Handle source, fred* value) {
  Handle text = nullptr;
  Handle tokens = nullptr;
  // Whatever code the build fails with, the caller gets 37.
  if (buildlongmess(source, &text, &tokens) != 0) {
    DisposeHandle(tokens);
    DisposeHandle(text);
    return kErrMemory;
  }
  // Nothing here assigns current; it is saved because the expression can run handlers, and put
  // back whatever they leave there.
  const wind saved = mainglobals.current;
  // The old target handle is kept aside, not copied, while the current card's long id stands in
  // for it.
  Handle target = mainglobals.targettext;
  objread card{};
  card.kind = refcard;
  card.location = mainglobals.current;
  Handle cardtext = NewHandle(0);
  buildcardid(&card, stylelong, cardtext);
  mainglobals.targettext = cardtext;
  ++mainglobals.senddepth;
  const short result = oncardpath(nullptr, [&](hier* path) -> short {
    atom* first = atoms(tokens);
    if (first->token == tkendofline) return 0;
    // Compared after the evaluation to tell a lone word without a value from a real one-token
    // expression.
    const UInt16 lonewords = mainglobals.unquotedwords;
    long used = 0;
    if (const short err = expression(path, first, *text, mainglobals.globalvars, &used, value)) return err;
    // The lone word is tested first. For "3 4", used is 1 and the count of unquoted words stays as
    // it was, so the leftover 4 gives 19.
    short outcome = 0;
    if (used == 1 && mainglobals.unquotedwords != lonewords) outcome = kErrSyntax;
    else if (!endsline(first + used)) outcome = kErrEndOfLine;
    if (outcome != 0) {
      // The expression did succeed, so its value is released and zeroed; the caller gets an error
      // with nothing to dispose.
      disposfred(value);
      *value = fred{};
    }
    return outcome;
  });
  --mainglobals.senddepth;
  DisposeHandle(cardtext);
  mainglobals.targettext = target;
  mainglobals.current = saved;
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

// Builds a temporary script entry from the text, reads the handler's name back from its tokens,
// and sends that name over a card path that includes the entry.
short handle(Handle external) {
  hier wrapper{};
  if (const short err = buildhandle(&wrapper, external)) {
    // After a failed build, a nonzero stamp marks an entry that still has something to release.
    if (wrapper.stamp != 0) releasehier(&wrapper);
    return err;
  }
  const atom* words = wrapper.tokenptr;
  const long count = words != nullptr ? long(atomcount(wrapper.tokens)) : 0;
  // With six tokens and "on" at index 3, the text defines its own handler and token 4 names it;
  // otherwise token 1 does. A single token leaves no name at index 1, which gives 2.
  const long name = count > 4 && words[3].token == tkon ? 4 : 1;
  Handle message = nullptr;
  short result = count > name ? atomtonewh(&words[name], wrapper.textptr, &message) : kErrSyntax;
  if (result == 0) {
    result = oncardpath(&wrapper, [&](hier* path) {
      return sendlong(message, [&](atom* tokens, const char* text, Handle vars) {
        return sendmes(path, tokens, text, vars, nullptr, kSendExternal);
      });
    });
  }
  DisposeHandle(message);
  releasehier(&wrapper);  // a no-op once the path released it: the stale wrapper is gone then
  return result;
}

// Sends straight to the given entry, so currentpath stays as it is; for the duration the target is
// a copy of the entry's own reference text.
short atlevel(Handle source, Handle vars, hier* entry) {
  Handle target = mainglobals.targettext;
  Handle copy = nullptr;
  handtonewh(entry->reftext, &copy);
  mainglobals.targettext = copy;
  Handle text = nullptr;
  Handle tokens = nullptr;
  // The tokens are made from a private copy, so their offsets do not depend on the caller's
  // handle.
  short result = handtonewh(source, &text);
  if (result == 0) result = tokenize(text, &tokens);
  if (result == 0) result = sendmes(entry, atoms(tokens), *text, vars, nullptr, kSendDo);
  DisposeHandle(tokens);
  DisposeHandle(text);
  DisposeHandle(copy);
  mainglobals.targettext = target;
  return result;
}

// Lends body a handle holding the string and disposes it afterwards, so body must not keep it.
// Failure to make it gives 37 without running body.
template <class Body>
short withhandle(ConstStr255Param s, Body body) {
  Handle h = nullptr;
  if (stringtonewh(s, &h) != 0) return kErrMemory;
  const short result = body(h);
  DisposeHandle(h);
  return result;
}

}  // namespace

short xcomsend(ConstStr255Param message, Handle vars, short kind) {
  return withhandle(message, [&](Handle h) { return xcom(h, vars, kind); });
}
short xcomsendlong(Handle message, Handle vars, short kind) { return xcom(message, vars, kind); }
short evalsend(ConstStr255Param text, fred* value) {
  return withhandle(text, [&](Handle h) { return evaluate(h, value); });
}
short evalsendlong(Handle text, fred* value) { return evaluate(text, value); }
short handlesend(ConstStr255Param text) {
  return withhandle(text, [&](Handle h) { return handle(h); });
}
short handlesendlong(Handle text) { return handle(text); }
short meesend(ConstStr255Param text, Handle vars, hier* entry) {
  return withhandle(text, [&](Handle h) { return atlevel(h, vars, entry); });
}
short meesendlong(Handle text, Handle vars, hier* entry) { return atlevel(text, vars, entry); }

// States 1, -1, -2 become 1, -2, -2: numbered parameters and entries already shared are left
// alone, so a second run changes nothing.
void localtoglobal() {
  Handle table = mainglobals.globalvars;
  if (table == nullptr) return;
  const long count = long(GetHandleSize(table) / Size(sizeof(varentry)));
  for (long i = 0; i < count; ++i) {
    varentry& e = reinterpret_cast<varentry*>(*table)[i];
    if (e.state == -1) e.state = -2;
  }
}
