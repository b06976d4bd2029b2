// remove, enable and disable of the picture filters of a graphic.
#include "commands/filtercommands.h"

#include "commands/wholenumber.h"
#include "platform/core/pstring.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "properties/spotproperties.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/pictinfo.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/numberformat.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNoOf = 5, kErrNoTo = 7, kErrNotAPart = 11, kErrNoSuchFilter = 59,
                kErrNotAGraphic = 185;

// The filters a statement names: all of them, or one by 1-based index or by name.
struct filtertarget {
  bool all = false;
  SInt32 index = 0;
  Str255 name{0};
};

short readchoice(hier* context, atom* atoms, const char* source, Handle variables, long* used, filtertarget* out) {
  Str255 text;
  if (const short err = textoperand(context, atoms, source, variables, used, text)) return err;
  if (stringisnumber(text) != 1 || stringtolong(text, &out->index) != 0) {
    out->index = 0;
    SetPascal(out->name, PascalView(text));
  }
  return 0;
}

// Reads the target, `of` and the graphic into the descriptor (released again on every error).
short readtarget(hier* context, atom* atoms, const char* source, Handle variables, filtertarget* target, objread* d) {
  long at = 0;
  if (atoms[0].token == tkfilter) {
    long used = 0;
    if (const short err = readchoice(context, atoms + 1, source, variables, &used, target)) return err;
    at = 1 + used;
  } else if (atoms[0].token == tkfilters || (atoms[0].token == tkthe && atoms[1].token == tkfilters)) {
    target->all = true;
    at = atoms[0].token == tkthe ? 2 : 1;
  } else {
    return kErrUnexpected;
  }
  if (atoms[at].token != tkof) return kErrNoOf;
  long used = 0;
  if (const short err = scanobj(context, atoms + at + 1, source, variables, &used, d)) return err;
  if (d->kind != refspot || namedspot(*d).spotclass != classgraphic || namedspot(*d).type == styleline) {
    writeobj(d);
    return kErrUnexpected;
  }
  return 0;
}

// The 0-based index of the one filter the target names in the list, or -1.
SInt16 targetindex(Handle list, const filtertarget& target) {
  if (target.name[0] == 0 && target.index != 0) return target.index >= 1 && target.index <= 32767 ? SInt16(target.index - 1) : -1;
  SInt16 found = -1;
  return filternametoidx(list, &found, target.name) ? found : -1;
}

// A changed graphic is reported, its cached picture dropped and, where shown, redrawn.
void filterschanged(objread& d, bool changed) {
  if (changed) {
    spotchanged(d);
    killpictbuffer(&namedspot(d));
  }
  if (wind open{}; changed && spotonscreen(d, &open)) drawread(&d);
  writeobj(&d);
}

bool removefrom(spot& s, const filtertarget& target) {
  if (target.all) {
    SetPictFilterHandle(s.alts, nullptr);
    return true;
  }
  Handle list = GetPictFilterHandle(s.alts);
  if (list == nullptr) return false;
  const SInt16 index = targetindex(list, target);
  const SInt16 before = filtercount(list);
  return index >= 0 && index < before && killfilterbyidx(list, index) == 0 && filtercount(list) < before;
}

bool switchin(spot& s, const filtertarget& target, bool on) {
  Handle list = GetPictFilterHandle(s.alts);
  if (target.all) {
    for (SInt16 i = 0, n = filtercount(list); i < n; ++i) enablefilterbyidx(on, i, list);
    return true;
  }
  if (list == nullptr) return true;  // counted as a change, as asking one filter of no list always was
  const SInt16 index = targetindex(list, target);
  return index >= 0 && enablefilterbyidx(on, index, list) == 1;
}

// [the] filter which of graphic, at the `of` after the property word: the graphic resolved into
// the descriptor and the filter's index; *used covers the atoms read. Nothing is held on an error.
short findonefilter(hier* context, atom* of, const char* source, Handle variables, long* used, objread* d,
                    SInt16* index) {
  atom* at = of[1].token == tkthe ? of + 2 : of + 1;  // at `filter`
  filtertarget target;
  long choiceused = 0;
  if (const short err = readchoice(context, at + 1, source, variables, &choiceused, &target)) return err;
  at += 1 + choiceused;
  if (at->token != tkof) return kErrNoOf;
  if (!isgrcont(at + 1)) return kErrNotAGraphic;
  long refused = 0;
  if (const short err = scanobj(context, at + 1, source, variables, &refused, d)) return err;
  *used = (at + 1 + refused) - of;
  if (d->kind != refspot) {
    writeobj(d);
    return kErrNotAPart;
  }
  Handle list = namedspot(*d).spotclass == classgraphic ? GetPictFilterHandle(namedspot(*d).alts) : nullptr;
  short err = namedspot(*d).spotclass != classgraphic ? kErrNotAGraphic : 0;
  if (err == 0) {
    *index = list != nullptr ? targetindex(list, target) : -1;
    if (*index < 0 || *index >= filtercount(list)) err = kErrNoSuchFilter;
  }
  if (err != 0) writeobj(d);
  return err;
}

}  // namespace

short removefilters(hier* context, atom* atoms, const char* source, Handle variables) {
  filtertarget target;
  objread d{};
  if (const short err = readtarget(context, atoms, source, variables, &target, &d)) return err;
  filterschanged(d, removefrom(namedspot(d), target));
  return 0;
}

short enablefilters(hier* context, atom* atoms, const char* source, Handle variables) {
  const bool on = atoms[0].token == tkenable;
  filtertarget target;
  objread d{};
  if (const short err = readtarget(context, atoms + 1, source, variables, &target, &d)) return err;
  filterschanged(d, switchin(namedspot(d), target, on));
  return 0;
}

short getfilterdisabled(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  atom* of = afterpropertyword(atoms);
  objread d{};
  SInt16 index = 0;
  long phrase = 0;
  if (const short err = findonefilter(context, of, source, variables, &phrase, &d, &index)) return err;
  SInt16 enabled = 0;
  const bool read = getfilterenablebyidx(GetPictFilterHandle(namedspot(d).alts), &enabled, index) != 0;
  writeobj(&d);
  if (!read) return kErrUnexpected;
  *used = (of - atoms) + phrase;
  return booltonewfred(enabled == 0, value);
}

short setfilterdisabled(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* of = afterpropertyword(atoms);
  objread d{};
  SInt16 index = 0;
  long phrase = 0;
  if (const short err = findonefilter(context, of, source, variables, &phrase, &d, &index)) return err;
  writeobj(&d);
  if (of[phrase].token != tkto) return kErrNoTo;
  fred value{};
  if (const short err = setvalueafter(context, of + phrase + 1, source, variables, &value)) return err;
  SInt16 disabled = 0;
  const short err = fredtobool(&value, &disabled);
  disposfred(&value);
  if (err != 0) return err;
  // The value's handlers may have changed the graphic: it is found again.
  d = objread{};
  if (const short again = findonefilter(context, of, source, variables, &phrase, &d, &index)) return again;
  filterschanged(d, enablefilterbyidx(disabled == 0, index, GetPictFilterHandle(namedspot(d).alts)) == 1);
  return 0;
}
