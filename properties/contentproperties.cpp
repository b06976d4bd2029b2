// Contents of objects, read and set.
#include "properties/contentproperties.h"

#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "properties/userpropaccess.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Reads and replaces the contents handle kept in an object's record. Both entry points resolve a
// reference into an objread, refuse the kinds without contents, find the handle through
// contentslot and release the descriptor at the end.
constexpr short kErrWrongKind = 2;
constexpr short kErrNoMemory = 37;
constexpr Size kHeadroom = 1024;

// Where the object keeps its contents; null for kinds without them.
Handle* contentslot(const objread& d) {
  // The result points into the object's own record, so it must be used before the descriptor is
  // released.
  switch (d.kind) {
    case refitem: return &recordsof<menuitem>(d.menu.items)[d.index].contents;
    case refmenu: return &recordsof<menu>(d.menu.menu)->contents;
    case refspot: return &namedspot(d).contents;
    case refcard: return &recordsof<card>(d.location.cardrecord)->contents;
    case refbackground: return &recordsof<back>(d.location.backrecord)->contents;
    case refwindow: return &recordsof<windowobject>(d.location.windowrecord)->contents;
    case refproject: return &recordsof<project>(d.location.projectrecord)->contents;
    default: return nullptr;
  }
}

bool withoutcontents(SInt16 kind) { return kind == refshared || kind == refprogram; }

}  // namespace

// The new text is made and the memory checked before the old contents go, so a failure leaves the
// object unchanged.
short contentutil(fred* value, Handle* slot) {
  Handle text = nullptr;
  if (const short err = fredtonewh(value, &text)) return err;
  if (nomemory(kHeadroom) != 0) {
    DisposeHandle(text);
    return kErrNoMemory;
  }
  if (*slot != nullptr) DisposeHandle(*slot);
  *slot = nullptr;
  // Empty contents are kept as null, never as an empty handle.
  if (GetHandleSize(text) == 0) {
    DisposeHandle(text);
  } else {
    *slot = text;
  }
  return 0;
}

short propcontents(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = referencedobject(context, atoms, source, variables, used, &d)) return err;
  short err = 0;
  if (withoutcontents(d.kind)) {
    err = kErrWrongKind;
  } else {
    const Handle* slot = contentslot(d);
    // A null handle stands for empty contents here, whether the slot is empty or the kind has
    // none.
    err = handtonewfred(slot != nullptr ? *slot : nullptr, value);
  }
  writeobj(&d);
  return err;
}

short setcontents(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  fred value{};
  if (const short err = setvaluestatement(context, atoms, source, variables, &d, &value)) return err;
  short err = 0;
  if (withoutcontents(d.kind)) {
    err = kErrWrongKind;
  } else if (Handle* slot = contentslot(d); slot != nullptr && (err = contentutil(&value, slot)) == 0) {
    // Reached only after the contents were replaced, and before writeobj, because it still needs
    // the descriptor.
    userpropownerchanged(&d);
  }
  writeobj(&d);
  disposfred(&value);
  return err;
}
