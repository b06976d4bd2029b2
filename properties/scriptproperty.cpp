// Scripts of objects, read and set.
#include "properties/scriptproperty.h"

#include <array>
#include <cstring>

#include "platform/core/memory.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "properties/userpropaccess.h"
#include "script/atom.h"
#include "script/hiercache.h"
#include "script/objectlevel.h"
#include "script/sendmes.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/reftexts.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr short kErrNoMemory = 37;
constexpr SInt32 kSharedLevel = 7;

using trailer = std::array<char, kScriptTrailerSize>;

}  // namespace

// The result is cleared first, so a failed call never leaves an old handle behind. Only a return
// of 0 holds the record; callers that get an error must leave without calling releaseshared.
short sharedrecord(Handle* record) {
  *record = nullptr;
  if (mainglobals.sharedfile == nullptr) return kErrWrongKind;
  return getvir(mainglobals.sharedfile, storeproject, record) == noErr ? 0 : kErrNoMemory;
}
void releaseshared() { checkerr(putvir(mainglobals.sharedfile, storeproject)); }

// The address of the slot is returned, not the script, so that a caller can create or free the
// script in place. A null result means there is no slot to use; a slot that holds null means the
// object has no script yet.
Handle* scriptslot(const objread& d) {
  switch (d.kind) {
    case refitem: return &recordsof<menuitem>(d.menu.items)[d.index].script;
    case refmenu: return &recordsof<menu>(d.menu.menu)->script;
    case refspot: return &namedspot(d).script;
    case refcard: return &recordsof<card>(d.location.cardrecord)->script;
    case refbackground: return &recordsof<back>(d.location.backrecord)->script;
    case refwindow: return &recordsof<windowobject>(d.location.windowrecord)->script;
    case refproject:
      return d.location.projectrecord != nullptr ? &recordsof<project>(d.location.projectrecord)->script : nullptr;
    default: return nullptr;
  }
}

short scriptvalue(Handle script, fred* value) {
  if (script == nullptr || securescript(script) != 0) return charstonewfred("", 0, value);
  const Size size = GetHandleSize(script);
  // A handle of 100 bytes gives 76 characters of text. One shorter than the trailer gives none, as
  // the subtraction would go below 0.
  const Size text = size >= kScriptTrailerSize ? size - kScriptTrailerSize : 0;
  return charstonewfred(*script, long(text), value) != 0 ? kErrNoMemory : 0;
}

namespace {

// The trailer a script ends with; a script too short to hold one is all text and gets the trailer
// of a new script.
bool trailerof(Handle script, trailer* out) {
  if (script != nullptr && GetHandleSize(script) >= kScriptTrailerSize) {
    std::memcpy(out->data(), *script + GetHandleSize(script) - kScriptTrailerSize, out->size());
    return true;
  }
  // A new script is made only to copy its last bytes and is thrown away at once.
  Handle fresh = newscript(0);
  if (fresh == nullptr) return false;
  std::memcpy(out->data(), *fresh + GetHandleSize(fresh) - kScriptTrailerSize, out->size());
  DisposeHandle(fresh);
  return true;
}

// The value's text followed by the script's trailer in place of the script's bytes; on failure
// the script keeps its old text and trailer.
short storescript(Handle script, fred* value) {
  // The trailer is copied out first because the last step overwrites the whole script, trailer
  // included. Text and trailer are put together in a separate handle, so the script is not touched
  // until the new contents are complete: 10 characters make a handle of 34 bytes.
  trailer kept{};
  if (!trailerof(script, &kept)) return kErrNoMemory;
  Handle text = nullptr;
  if (const short err = fredtonewh(value, &text)) return err;
  short err = PtrAndHand(kept.data(), text, Size(kept.size())) == noErr ? 0 : kErrNoMemory;
  if (err == 0) err = handtohand(text, script) == 0 ? 0 : kErrNoMemory;
  DisposeHandle(text);
  return err;
}

// A spot's script slot after its text was set: an empty script is freed.
void dropemptyscript(Handle* slot) {
  // A script of exactly the trailer's size holds no text. setobjectscript calls this after a
  // failed store as well, so a script just created for the slot does not stay behind empty.
  if (*slot != nullptr && GetHandleSize(*slot) <= kScriptTrailerSize) {
    DisposeHandle(*slot);
    *slot = nullptr;
  }
}

// The message path forgets its compiled copies of the object's script.
void retirescript(const objread& d) {
  Handle reftext = NewHandle(0);
  if (reftext == nullptr) return;
  Handle script = nullptr;
  SInt32 kind = 0;
  // The compiled copies are found by level and reference text. The shared file is named from its
  // file; the other objects get both from levelsource. A project is marked at the shared level as
  // well, under the same text.
  if (d.kind == refshared) {
    buildfilename(mainglobals.sharedfile, stylelong, reftext);
    markhier(kSharedLevel, reftext);
  } else if (levelsource(&d, reftext, &script, &kind)) {
    markhier(kind, reftext);
    if (d.kind == refproject) markhier(kSharedLevel, reftext);
  }
  DisposeHandle(reftext);
}

short setsharedscript(fred* value) {
  Handle record = nullptr;
  if (const short err = sharedrecord(&record)) return err;
  // This is a reference into the record, so a new script is in place as soon as it is assigned.
  // From here on each path must reach releaseshared, and the record is marked changed only after a
  // successful store.
  Handle& script = recordsof<project>(record)->script;
  short err = 0;
  if (script == nullptr && (script = newscript(0)) == nullptr) err = kErrNoMemory;
  if (err == 0) err = storescript(script, value);
  if (err == 0) checkerr(changevir(mainglobals.sharedfile, storeproject));
  releaseshared();
  return err;
}

short setobjectscript(const objread& d, fred* value) {
  Handle* slot = scriptslot(d);
  // Setting the script of an embedded object is accepted and does nothing; other objects without a
  // slot give 2.
  if (slot == nullptr) return d.kind == refiota ? 0 : kErrWrongKind;
  if (*slot == nullptr && (*slot = newscript(0)) == nullptr) return kErrNoMemory;
  const short err = storescript(*slot, value);
  if (d.kind == refspot) dropemptyscript(slot);
  if (err == 0) userpropownerchanged(&d);
  return err;
}

}  // namespace

short propscript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = referencedobject(context, atoms, source, variables, used, &d)) return err;
  short err = 0;
  // The shared file must be handled before scriptslot is asked, since that returns null for it and
  // the read would end in 2. The text is copied into `value` before the record is released.
  if (d.kind == refshared) {
    Handle record = nullptr;
    err = sharedrecord(&record);
    if (err == 0) {
      err = scriptvalue(recordsof<project>(record)->script, value);
      releaseshared();
    }
  } else if (const Handle* slot = scriptslot(d); slot != nullptr) {
    err = scriptvalue(*slot, value);
  } else {
    err = d.kind == refiota ? charstonewfred("", 0, value) : kErrWrongKind;
  }
  writeobj(&d);
  return err;
}

short setscript(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  fred value{};
  if (const short err = setvaluestatement(context, atoms, source, variables, &d, &value)) return err;
  const short err = d.kind == refshared ? setsharedscript(&value) : setobjectscript(d, &value);
  // The compiled copies are dropped only once the new text is stored, and before writeobj, because
  // retirescript still reads the descriptor.
  if (err == 0 && d.kind != refiota) retirescript(d);
  writeobj(&d);
  disposfred(&value);
  return err;
}
