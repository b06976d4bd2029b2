// remove movies and remove filter(s): a window's movies closed, a graphic's picture filters dropped.
#include "commands/removeforms.h"

#include "commands/statementparts.h"
#include "media/movieseams.h"
#include "platform/core/pstring.h"
#include "properties/objectproperty.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/pictinfo.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/numberformat.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNoOf = 5;

void closemovies(WindowRef window) {
  if (window != nullptr && moviehooks.dumpmoovs != nullptr) moviehooks.dumpmoovs(window, true);
}

// Which filter a `filter` form names: a 1-based index, or a name.
struct filterchoice {
  SInt32 index = 0;
  Str255 name{0};
};

short readchoice(hier* context, atom* atoms, const char* source, Handle variables, long* used, filterchoice* out) {
  fred value{};
  if (const short err = expression(context, atoms, source, variables, used, &value)) return err;
  Str255 text;
  fredtotext(&value, text);
  disposfred(&value);
  if (stringisnumber(text) != 1 || stringtolong(text, &out->index) != 0) {
    out->index = 0;
    SetPascal(out->name, PascalView(text));
  }
  return 0;
}

// Takes the chosen filter, or every filter, off the graphic; true when its list changed.
bool dropfilters(spot& s, const filterchoice* one) {
  if (one == nullptr) {
    SetPictFilterHandle(s.alts, nullptr);
    return true;
  }
  Handle list = GetPictFilterHandle(s.alts);
  if (list == nullptr) return false;
  SInt32 index = one->index;
  if (one->name[0] != 0 || index == 0) {
    SInt16 found = -1;
    if (!filternametoidx(list, &found, one->name)) return false;
    index = found + 1;
  }
  if (index < 1 || index > filtercount(list)) return false;
  const SInt16 before = filtercount(list);
  return killfilterbyidx(list, SInt16(index - 1)) == 0 && filtercount(list) < before;
}

}  // namespace

short removemovies(hier* context, atom* atoms, const char* source, Handle variables) {
  if (statementends(atoms[0].token)) {
    closemovies(mainglobals.current.window);
    return 0;
  }
  if (atoms[0].token != tkfrom) return kErrWordsLeft;
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 1, source, variables, &used, &d)) return err;
  const SInt16 kind = d.kind;
  const WindowRef window = d.location.window;
  writeobj(&d);
  if (kind != refwindow) return kErrUnexpected;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  closemovies(window);
  return 0;
}

short removefilters(hier* context, atom* atoms, const char* source, Handle variables) {
  const bool all = atoms[0].token == tkfilters;
  filterchoice choice;
  long at = 1;
  if (!all) {
    long used = 0;
    if (const short err = readchoice(context, atoms + 1, source, variables, &used, &choice)) return err;
    at += used;
  }
  if (atoms[at].token != tkof) return kErrNoOf;
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + at + 1, source, variables, &used, &d)) return err;
  if (d.kind != refspot || namedspot(d).spotclass != classgraphic || namedspot(d).type == styleline) {
    writeobj(&d);
    return kErrUnexpected;
  }
  spot& s = namedspot(d);
  const bool changed = dropfilters(s, all ? nullptr : &choice);
  if (changed) {
    spotchanged(d);
    killpictbuffer(&s);
  }
  if (wind open{}; changed && spotonscreen(d, &open)) drawread(&d);
  writeobj(&d);
  return 0;
}
