// Defining and undefining user properties.
#include "commands/define.h"

#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "platform/core/memory.h"
#include "properties/globalrows.h"
#include "properties/userpropaccess.h"
#include "properties/userproperties.h"
#include "render/controlpropertyroutes.h"
#include "script/atom.h"
#include "script/charclass.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

// Adds a named entry to an object's list of user properties or removes one. comdefine reads the
// statement and resolves the object, lowdefine finds the list that belongs to it, and
// comodproperty changes the list and reports whether the owner must store a new handle.
// lowdefineprop and lowundefineprop reach the same list operation from a bare holder and put the
// result text back afterwards. A list without entries is not kept: its handle is disposed and the
// owner holds null.
constexpr short kErrBadName = 18;
constexpr short kErrOfExpected = 5;
constexpr short kErrWrongKind = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrNoListMemory = 215;
constexpr short kResultDefined = 48;
constexpr short kResultUndefined = 49;
constexpr SInt16 kDefine = 2034;
constexpr SInt16 kUndefine = 2205;

// A property name is a letter, then letters, digits, `_` and `.`; never a word of the language.
short checkpropname(ConstStr255Param name) {
  if (const short refused = badname(name)) return refused;
  for (int i = 1; i <= name[0]; ++i) {
    const UInt8 cls = tokentable[name[i]];
    if (cls != ccletter && cls != ccdigit) return kErrBadName;
  }
  return 0;
}

// The entry is copied into the list byte for byte, so its name and value handles belong to the
// list once the append succeeds. Until then they belong to this function, which disposes them on
// failure. A new property's value is a handle of length zero, not null.
short appendentry(Handle list, ConstStr255Param name) {
  uprop entry{};
  getkey(name, &entry.key);
  if (PtrToHand(name + 1, &entry.name, name[0]) != noErr) return kErrNoMemory;
  if ((entry.value = NewHandle(0)) == nullptr || PtrAndHand(&entry, list, sizeof entry) != noErr) {
    DisposeHandle(entry.name);
    if (entry.value != nullptr) DisposeHandle(entry.value);
    return kErrNoMemory;
  }
  return 0;
}

// Names a condition scripts test in `the result`; engine callers that keep no result lose nothing.
short noteresult(short n) { return mainglobals.resulttext != nullptr ? putresulttext(n) : 0; }

// Runs comodproperty on the holder's list with `the result` kept as it was.
short definekeepingresult(Handle* holder, ConstStr255Param name, SInt16 command) {
  Handle kept = mainglobals.resulttext;
  // HandToHand puts a copy in `kept`; the original handle stays in place and may be overwritten
  // with 48 or 49 during the call.
  if (kept != nullptr && HandToHand(&kept) != noErr) kept = nullptr;
  Handle list = nullptr;
  SInt16 changed = 0;
  const short err = comodproperty(*holder, &list, &changed, command, name);
  // `list` may be null here, when the last entry was removed; the old handle is then already
  // disposed, so the holder must take the null.
  if (err == 0 && changed != 0) *holder = list;
  if (kept != nullptr) {
    handtohand(kept, mainglobals.resulttext);
    DisposeHandle(kept);
  }
  return err;
}

}  // namespace

short comodproperty(Handle list, Handle* newlist, SInt16* changed, SInt16 command, ConstStr255Param name) {
  *changed = 0;
  *newlist = nullptr;
  const bool own = list != nullptr;
  // Without a list the work is done on a new empty one, which this function must dispose unless it
  // ends up with an entry.
  if (!own && (list = NewHandle(0)) == nullptr) return kErrNoListMemory;
  SInt16 index = 0;
  const bool present = findprop(list, &index, name) != 0;
  short err = 0;
  if (command == kDefine) {
    if (present) {
      err = noteresult(kResultDefined);
    } else if ((err = appendentry(list, name)) == 0) {
      *changed = 1;
    }
  } else if (present) {
    removeuprop(list, index);
    *changed = 1;
  } else {
    err = noteresult(kResultUndefined);
  }
  // Undefining the only entry comes here with count 0: the list is disposed, *newlist stays null
  // and *changed is 1. After an error a list the caller brought is left alone, since the caller
  // still holds it; a new one is disposed.
  if (countof<uprop>(list) == 0) {
    if (err == 0 || !own) DisposeHandle(list);
    if (err == 0) *changed = 1;
    return err;
  }
  *newlist = list;
  return err;
}

short lowdefine(objread* d, ConstStr255Param name, SInt16 command) {
  Handle* holder = userproplist(d);
  if (holder == nullptr) return kErrWrongKind;
  Handle list = nullptr;
  SInt16 changed = 0;
  if (const short err = comodproperty(*holder, &list, &changed, command, name)) return err;
  // A name already defined, or one not there to undefine in a list with other entries, leaves the
  // owner unmarked.
  if (changed == 0) return 0;
  userpropownerchanged(d);
  *holder = list;
  const controlpropertyroutes& controls = controlpropertyhooks;
  // This runs after define and undefine alike: when the hook recognises the name, the spot's
  // control gets the value 1 in the range 0 to 1, and the change is flushed if a hook for that is
  // set.
  if (d->kind == refspot && controls.ismagicuprop != nullptr && controls.ismagicuprop(d, name) != 0) {
    spot& s = recordsof<spot>(d->spotlist)[d->spotindex];
    setspotcontrolvalue(s, 1);
    setspotcontrolminimum(s, 0);
    setspotcontrolmaximum(s, 1);
    if (controls.lowflush != nullptr) controls.lowflush(d, 1);
  }
  return 0;
}

short comdefine(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 command = atoms[0].token;
  // In `define the size of card 1` the name starts at atoms[2]; with one atom used, `of` is
  // nameatoms[1] and the object starts at atoms[4].
  atom* nameatoms = atoms + (atoms[1].token == tkthe ? 2 : 1);
  long used = 0;
  Str255 name;
  if (const short err = textoperand(context, nameatoms, source, variables, &used, name)) return err;
  if (const short refused = checkpropname(name)) return refused;
  if (nameatoms[used].token != tkof) return kErrOfExpected;
  objread d{};
  long count = 0;
  atom* reference = nameatoms + used + 1;
  if (const short err = scanobj(context, reference, source, variables, &count, &d)) return err;
  // Words left after the object stop the command before anything is changed, but the descriptor is
  // still released below.
  short err = statementends(reference[count].token) ? lowdefine(&d, name, command) : kErrWordsLeft;
  writeobj(&d);
  return err;
}

short lowdefineprop(Handle* holder, ConstStr255Param name) { return definekeepingresult(holder, name, kDefine); }
short lowundefineprop(Handle* holder, ConstStr255Param name) { return definekeepingresult(holder, name, kUndefine); }
