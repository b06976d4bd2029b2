// The declaration statements: global, globals, local and enum, and the global binding behind them.
//
// An entry of a handler's table that shares its value with the global table is marked
// kVarShared; its name and value handles belong to the global table.
#include "script/declarations.h"

#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/variables.h"

namespace {

constexpr short kErrBoundTwice = 2;
constexpr short kErrSeparator = 39;
constexpr short kErrLocalExists = 40;

Handle globaltable() {
  if (mainglobals.globalvars == nullptr) mainglobals.globalvars = NewHandle(0);
  return mainglobals.globalvars;
}

// The token's text as a length-prefixed name (cut to 255).
void tokenname(const atom* t, const char* text, Str255 name) {
  const long length = t->length < 255 ? t->length : 255;
  name[0] = UInt8(length);
  if (length > 0) std::memcpy(name + 1, text + t->offset, size_t(length));
}

// Only a word that may name a variable is looked up: looking up turns the token into a variable
// token, which must never happen to a token whose link field chains a block.
short checkname(const atom* t, const char* text) {
  if (t->name != nullptr) return badname(t->name);
  Str255 name;
  tokenname(t, text, name);
  return badname(name);
}

// A new global of the token's name, added to the global table and to the handler's table.
short newglobal(atom* name, const char* text, Handle variables, varentry* entry) {
  Str255 n;
  tokenname(name, text, n);
  if (const short err = lowcreate(n, entry)) return err;
  entry->state = kVarShared;
  if (addvars(globaltable(), entry) != 0) {
    dumpentry(entry);
    return 37;
  }
  return addvars(variables, entry);
}

void setnumber(const varentry& entry, SInt32 number) {
  longtofred(number, reinterpret_cast<fred*>(*entry.value));
}

}  // namespace

short globalutil(atom* name, const char* text, Handle variables) {
  if (const short err = checkname(name, text)) return err;
  varentry entry{};
  if (findvars(name, text, variables, &entry) == 0) return entry.state == kVarShared ? 0 : kErrLocalExists;
  if (findvars(name, text, globaltable(), &entry) == 0) {
    entry.state = kVarShared;
    return addvars(variables, &entry);
  }
  return newglobal(name, text, variables, &entry);
}

short declareglobals(atom* first, const char* text, Handle variables, atom** at) {
  atom* t = first;
  for (;;) {
    *at = t;
    if (endsline(t)) return 0;
    if (const short err = globalutil(t, text, variables)) return err;
    ++t;
    *at = t;
    if (endsline(t)) return 0;
    if (t->token != tkcomma) return kErrSeparator;
    ++t;
  }
}

short declareallglobals(Handle variables) {
  // The names, comma-separated, tokenized as a statement of their own.
  Handle list = NewHandle(0);
  if (list == nullptr) return 37;
  const Handle table = globaltable();
  const long count = long(GetHandleSize(table) / Size(sizeof(varentry)));
  for (long i = 0; i < count; ++i) {
    const varentry& entry = reinterpret_cast<varentry*>(*table)[i];
    if (i > 0 && PtrAndHand(",", list, 1) != noErr) break;
    const std::string_view name = entryname(entry);
    if (PtrAndHand(name.data(), list, Size(name.size())) != noErr) break;
  }
  Handle tokens = nullptr;
  short err = tokenize(list, &tokens);
  if (err == 0) {
    for (atom* t = atoms(tokens); !endsline(t) && err == 0; ++t)
      if (t->token != tkcomma) err = globalutil(t, *list, variables);
  }
  DisposeHandle(tokens);
  DisposeHandle(list);
  return err;
}

short declarelocals(hier* script, atom* first, const char* text, Handle variables, bool enumeration, atom** at) {
  atom* t = first;
  bool asglobals = false;
  if (t->token == tkglobal) {
    asglobals = enumeration;  // local global is the same as local
    ++t;
  }
  SInt32 counter = 1;
  for (;;) {
    *at = t;
    if (endsline(t)) return 0;
    atom* name = t++;
    if (const short err = checkname(name, text)) return err;
    if (t->token == tkis) {
      fred value{};
      long used = 0;
      if (const short err = expression(script, t + 1, text, variables, &used, &value)) {
        *at = t + 1;
        return err;
      }
      short err = 0;
      if (enumeration) err = fredtolong(&value, &counter);
      disposfred(&value);
      if (err != 0) {
        *at = t + 1;
        return err;
      }
      t += 1 + used;
    }
    *at = name;
    varentry entry{};
    const bool local = findvars(name, text, variables, &entry) == 0;
    varentry global{};
    const bool known = findvars(name, text, globaltable(), &global) == 0;
    if (asglobals) {
      if (local && entry.state != kVarShared) return kErrLocalExists;
      if (!local && known) {
        entry = global;
        entry.state = kVarShared;
        if (addvars(variables, &entry) != 0) return 37;
      } else if (!local) {
        if (const short err = newglobal(name, text, variables, &entry)) return err;
      }
      setnumber(entry, counter);
    } else {
      if (local && known) return kErrBoundTwice;
      if (!local) {
        if (const short err = createvars(name, text, variables, &entry)) return err;
      }
      if (enumeration) setnumber(entry, counter);
    }
    *at = t;
    if (endsline(t)) return 0;
    if (t->token != tkcomma) return kErrSeparator;
    ++counter;
    ++t;
  }
}
