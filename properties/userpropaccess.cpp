// User properties of the object a descriptor names.
#include "properties/userpropaccess.h"

#include <string_view>

#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/windowports.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/propertyget.h"
#include "properties/sethead.h"
#include "properties/userproperties.h"
#include "render/controlpropertyroutes.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedlists.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrNoUserProperty = 68;
constexpr SInt16 kBevelStyle = 205;
constexpr SInt16 kRectangleStyle = 200;
constexpr SInt16 kPolygonStyle = 202;

// The control made again from its new data; when the window is open, the object takes the bounds
// the control chose.
void rebuildcontrol(objread* d, SInt16 all) {
  // Each hook is tested for null before its call, so a step whose hook is not installed is passed
  // over.
  const controlpropertyroutes& controls = controlpropertyhooks;
  if (controls.lowflush != nullptr) controls.lowflush(d, all);
  // With no open window the flush above is the whole job: there are no bounds to read back and
  // nothing to redraw.
  if (d->location.window == nullptr) return;
  // The spot's area is invalidated first, because its rect may be replaced further down.
  invalspot(d->spotlist, d->spotindex);
  // The second argument is 1 when the spot's holder is the background itself, and 0 when it is
  // held elsewhere.
  if (controls.docontrolup != nullptr) controls.docontrolup(&namedspot(*d), d->holderstoreid == UInt32(d->location.backstoreid) ? 1 : 0);
  auto* control = static_cast<ControlRef>(namedspot(*d).control);
  if (control == nullptr) return;
  Rect bounds{};
  // The bounds are copied out before docontroldown runs, so the lines after it work from the copy
  // and not from the control.
  GetControlBounds(control, &bounds);
  if (controls.docontroldown != nullptr) controls.docontroldown(&namedspot(*d));
  InvalWindowRect(d->location.window, &bounds);
  namedspot(*d).rect = bounds;
  // The new rect is a further change to the record, made after the setter's own report, so the
  // owner is reported again.
  userpropownerchanged(d);
  if (controls.lowflush != nullptr) controls.lowflush(d, 1);
}

// The name expression at the atoms as a length-prefixed text (up to 255 characters).
short nametext(hier* context, atom* atoms, const char* source, Handle variables, Str255 name) {
  // An error leaves `name` unwritten. On success the text is copied into `name` before the
  // temporary value is disposed.
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms, source, variables, &used, &value)) return err;
  fredtotext(&value, name);
  disposfred(&value);
  return 0;
}

}  // namespace

// The result is the address of the field inside the record, not a copy of the handle. Callers
// therefore tell two cases apart: a null result means the kind has no list (error 2), while a
// pointer to a null handle means that this object has no properties yet (error 68 on a lookup).
Handle* userproplist(const objread* d) {
  switch (d->kind) {
    case refitem: return &recordsof<menuitem>(d->menu.items)[d->index].userprops;
    case refmenu: return &recordsof<menu>(d->menu.menu)->userprops;
    case refspot: return &namedspot(*d).userprops;
    case refcard: return &recordsof<card>(d->location.cardrecord)->userprops;
    case refbackground: return &recordsof<back>(d->location.backrecord)->userprops;
    case refwindow: return &recordsof<windowobject>(d->location.windowrecord)->userprops;
    case refproject: return &recordsof<project>(d->location.projectrecord)->userprops;
    default: return nullptr;
  }
}

// A menu item is reported through its menu, and a spot through the card or background that holds
// it, since those are the records with a store id. Kinds without a list are passed over.
void userpropownerchanged(const objread* d) {
  switch (d->kind) {
    case refitem:
    case refmenu: checkerr(changevir(d->menu.file, d->menu.menustoreid)); break;
    case refspot: checkerr(changevir(d->location.project, SInt32(d->holderstoreid))); break;
    case refcard: checkerr(changevir(d->location.project, d->location.cardstoreid)); break;
    case refbackground: checkerr(changevir(d->location.project, d->location.backstoreid)); break;
    case refwindow: checkerr(changevir(d->location.project, d->location.windowstoreid)); break;
    case refproject: checkerr(changevir(d->location.project, storeproject)); break;
    default: break;
  }
}

short lowuserprop(objread* d, ConstStr255Param name, fred* value) {
  const Handle* list = userproplist(d);
  return list != nullptr ? proputil(*list, name, value) : kErrWrongKind;
}

short lowuserpropidx(objread* d, SInt32 index, fred* value) {
  const Handle* list = userproplist(d);
  return list != nullptr ? proputilidx(*list, index, value) : kErrWrongKind;
}

short lowuserprophand(objread* d, ConstStr255Param name, Handle* out) {
  const Handle* list = userproplist(d);
  return list != nullptr ? prophandutil(*list, name, out) : kErrWrongKind;
}

short lowsetuserprop(objread* d, ConstStr255Param name, fred* value) {
  const Handle* list = userproplist(d);
  if (list == nullptr) return kErrWrongKind;
  Handle entry = nullptr;
  // The lookup serves only as a test that the name exists: `entry` is not used afterwards. A
  // missing name returns 68 here, before the owner is reported as changed.
  if (const short err = prophandutil(*list, name, &entry)) return err;
  userpropownerchanged(d);
  if (const short err = modproperty(*list, name, value)) return err;
  // The remaining steps refresh what is on screen, which is done for spots alone.
  if (d->kind != refspot) return 0;
  // A name that the hook claims as control data rebuilds the control. Otherwise iconData on a spot
  // of type 200 or 202 needs no more than a redraw.
  if (controlpropertyhooks.ismagicuprop != nullptr && controlpropertyhooks.ismagicuprop(d, name) != 0) {
    rebuildcontrol(d, 1);
  } else if (sameword(name, "iconData") &&
             (namedspot(*d).type == kRectangleStyle || namedspot(*d).type == kPolygonStyle)) {
    invalspot(d->spotlist, d->spotindex);
  }
  return 0;
}

// Keeps the order of the setter by name: test the entry, report the owner, replace the text, then
// refresh.
short lowsetuserpropidx(objread* d, SInt32 index, fred* value) {
  const Handle* list = userproplist(d);
  if (list == nullptr) return kErrWrongKind;
  Handle entry = nullptr;
  if (const short err = prophandutilidx(*list, index, &entry)) return err;
  userpropownerchanged(d);
  if (const short err = modpropertyidx(*list, index, value)) return err;
  // The hook gets the index, not the name. This route has no iconData case, so a change to it by
  // index invalidates nothing here.
  if (d->kind == refspot && controlpropertyhooks.ismagicupropidx != nullptr &&
      controlpropertyhooks.ismagicupropidx(d, index) != 0) {
    rebuildcontrol(d, 0);
  }
  return 0;
}

// Reads the object first and the name second, then looks the name up in the object's list. *used
// covers the optional `the`, the name, `of` and the object's words: `the color of card 1` gives 1
// + 2 + 2 = 5.
short userprop(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const long the = atoms[0].token == tkthe ? 1 : 0;
  atom* nameatom = atoms + the;
  // `of` must follow directly, so the name is a single atom, either a word or a variable.
  if (nameatom[1].token != tkof) return kErrOfExpected;
  objread d{};
  long count = 0;
  if (const short err = readofobject(context, nameatom + 2, source, variables, &count, &d)) return err;
  *used = the + 2 + count;
  fred name{};
  long nameused = 0;
  // A name word that is no variable stands for itself: it is no bare word of the statement.
  const UInt16 barewords = mainglobals.unquotedwords;
  short err = expression(context, nameatom, source, variables, &nameused, &name);
  // Put back before the error is tested, so the count is restored whether or not the name could be
  // evaluated.
  mainglobals.unquotedwords = barewords;
  if (err == 0) {
    Str255 text;
    fredtotext(&name, text);
    // Names are read up to the same 255 characters that define and set take.
    if (reservedpropname(text)) err = kErrNoUserProperty;
    // The lookup is skipped for a reserved name, which gets the same 68 as a name that does not
    // exist.
    if (err == 0) err = lowuserprop(&d, text, value);
    disposfred(&name);
  }
  // Reached with or without an error in the name, so the descriptor resolved above is released in
  // both cases.
  writeobj(&d);
  return err;
}

short setuserprop(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  atom* head = atoms;
  atom* nameatom = atoms + (atoms[0].token == tkthe ? 1 : 0);
  Str255 name;
  // The name is evaluated ahead of the object and the value, so an error in it returns with
  // nothing to release.
  if (const short err = nametext(context, nameatom, source, variables, name)) return err;
  objread d{};
  fred value{};
  if (const short err = setvaluestatement(context, head, source, variables, &d, &value)) return err;
  // The reserved names are refused here because lowsetuserprop makes no such test; code that calls
  // it directly can still change them.
  const short err = reservedpropname(name) ? kErrNoUserProperty : lowsetuserprop(&d, name, &value);
  writeobj(&d);
  disposfred(&value);
  return err;
}

short propusers(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = referencedobject(context, atoms, source, variables, used, &d)) return err;
  const Handle* list = userproplist(&d);
  // An object whose kind can hold a list but has none yet passes a null list on and gets an empty
  // text, not an error.
  const short err = list != nullptr ? propuserutil(*list, value) : kErrWrongKind;
  writeobj(&d);
  return err;
}

// The spot takes over the handle itself, without a copy. For any other kind the handle is left
// untouched, so it still belongs to the caller.
short lowmoveuprops(objread* d, Handle list) {
  if (d->kind != refspot) {
    writeobj(d);
    return kErrWrongKind;
  }
  spot* s = &namedspot(*d);
  // Disposed before the field is overwritten, or the old handle would be lost.
  dumprop(s->userprops);
  s->userprops = list;
  userpropownerchanged(d);
  // Asked once the new list is in place, so the answer depends on the new properties. If it is
  // yes, value and minimum become 0 and the maximum 10 for type 205 or 0 for other types, before
  // the flush.
  if (controlpropertyhooks.readhasmagicuprops != nullptr && controlpropertyhooks.readhasmagicuprops(d) != 0) {
    setspotcontrolvalue(*s, 0);
    setspotcontrolminimum(*s, 0);
    setspotcontrolmaximum(*s, s->type == kBevelStyle ? 10 : 0);
    if (controlpropertyhooks.lowflush != nullptr) controlpropertyhooks.lowflush(d, 1);
  }
  writeobj(d);
  return 0;
}

short shuffleuprops(objread* d, SInt16 from, SInt16 to) {
  const bool oncard = d->kind == refcard;
  Handle spots = oncard ? d->location.cardspots : d->location.backspots;
  const long count = countof<spot>(spots);
  // With 3 spots the indexes run from 0 to 2, so 3 is refused. Equal indexes are refused too,
  // because the dispose below would destroy the very list that is to be moved.
  if (from < 0 || to < 0 || from >= count || to >= count || from == to) return kErrWrongKind;
  // Both spots are in one holder's list, so a single report covers the two changes.
  checkerr(changevir(d->location.project, oncard ? d->location.cardstoreid : d->location.backstoreid));
  spot* records = recordsof<spot>(spots);
  dumprop(records[to].userprops);
  records[to].userprops = records[from].userprops;
  // Cleared so that the handle has one owner; if both spots kept it, it could be disposed twice.
  records[from].userprops = nullptr;
  return 0;
}
