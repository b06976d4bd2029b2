// The number function.
//
// Counts without `of` are of the current card, window or project (0 while no window is open);
// counts `of` an object read the reference.
#include "commands/numberfunction.h"

#include "commands/funforms.h"
#include "commands/functions.h"
#include "properties/screenprops.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/iotalookup.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/spotlookup.h"
#include "values/chunks.h"
#include "values/fred.h"
#include "values/fredtext.h"

namespace {

constexpr short kErrCallNotClosed = 8;
constexpr short kErrNoChunkType = 4;
constexpr short kErrNoSuchObject = 11;

// The display devices, counted from 1 until the lookup by index finds none.
long monitorcount() {
  long count = 0;
  while (indextodevice(SInt32(count + 1)) != nullptr) ++count;
  return count;
}

bool isobjectclass(SInt16 token) {
  return token == tkbuttons || token == tkfields || token == tkgraphics || token == tkparts;
}

// The chunk type a plural chunk word counts, 0 for another word.
SInt16 chunkofplural(SInt16 token) {
  switch (token) {
    case tklines: return kChunkLine;
    case tkitems: return kChunkItem;
    case tkwords: return kChunkWord;
    case tkchars: return kChunkChar;
    default: return 0;
  }
}

SInt16 spotclassof(SInt16 plural) {
  switch (plural) {
    case tkbuttons: return classbutton;
    case tkfields: return classfield;
    case tkgraphics: return classgraphic;
    default: return kPartClass;
  }
}

// The menus of a project's book of menus, inserted in the bar or not.
short menucount(file* project, long* count) {
  Handle book = nullptr;
  if (const OSErr err = getvir(project, storemenus, &book)) return short(err);
  *count = long(bookcount(book));
  return short(putvir(project, storemenus));
}

// What the descriptor holds of the counted kind; 11 when it holds none of them.
short countin(const objread& d, SInt16 layer, SInt16 counted, long* count) {
  const wind& w = d.location;
  const bool located = d.kind >= refspot && d.kind <= refproject && w.windowrecord != nullptr;
  if (counted == tkitems) {
    if (d.kind != refmenu) return kErrNoSuchObject;
    *count = countof<menuitem>(d.menu.items);
  } else if (isobjectclass(counted)) {
    if (d.kind != refcard && d.kind != refbackground) return kErrNoSuchObject;
    const bool oncard = layer == tkcard || (layer == 0 && counted != tkfields);
    if (oncard && d.kind == refbackground) return kErrNoSuchObject;
    *count = countspots(oncard ? w.cardspots : w.backspots, spotclassof(counted));
  } else if (counted == tkcards && located && d.kind != refcard && d.kind != refspot) {
    *count = d.kind == refbackground ? long(backgroundcards(w.project, w.windowrecord, UInt32(w.backstoreid)).size()) : long(recordsof<windowobject>(w.windowrecord)->cards);
  } else if (counted == tkbkgnds && located && (d.kind == refwindow || d.kind == refproject)) {
    *count = long(recordsof<windowobject>(w.windowrecord)->backgrounds);
  } else if (counted == tkwindows && d.kind == refproject && w.windowbook != nullptr) {
    *count = long(bookcount(w.windowbook));
  } else if (counted == tkmenus && d.kind == refproject && w.project != nullptr) {
    return menucount(w.project, count);
  } else {
    return kErrNoSuchObject;
  }
  return 0;
}

// What the current window holds: objects of its card, cards and backgrounds of the window,
// windows and menus of its project.
short countincurrent(SInt16 layer, SInt16 counted, long* count) {
  if (mainglobals.windcount == 0 || mainglobals.current.windowrecord == nullptr) return 0;
  objread d{};
  d.location = mainglobals.current;
  d.kind = isobjectclass(counted) ? refcard : counted == tkwindows || counted == tkmenus ? refproject : refwindow;
  return countin(d, layer, counted, count);
}

// `of OBJ` at t[*at]: the count of what OBJ holds; *at moves past the reference.
short countofobject(hier* h, atom* t, const char* text, Handle vars, long* at, SInt16 layer, SInt16 counted,
                    long* count) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(h, t + *at + 1, text, vars, &used, &d); err != 0) return err;
  const short err = countin(d, layer, counted, count);
  writeobj(&d);
  if (err == 0) *at += 1 + used;
  return err;
}

// `objects of OBJ`: the iotas in the text of a field (any other object: 2).
short countiotasof(hier* h, atom* t, const char* text, Handle vars, long* at, long* count) {
  if (t[*at].token != tkof) return kFunErrOfExpected;
  objread d{};
  long used = 0;
  if (const short err = scanobj(h, t + *at + 1, text, vars, &used, &d); err != 0) return err;
  const short err = d.kind == refspot ? 0 : kFunErrBadWord;
  if (err == 0) *count = countiotas(&d);
  writeobj(&d);
  if (err == 0) *at += 1 + used;
  return err;
}

// lines, items, words or chars `of X`: the chunks of one operand's text.
short countchunksof(hier* h, atom* t, const char* text, Handle vars, long* at, SInt16 type, long* count) {
  if (t[*at].token != tkof) return kFunErrOfExpected;
  fred operand{};
  long used = 0;
  if (const short err = factor(h, t + *at + 1, text, vars, &used, &operand)) return err;
  // A text, a variable's too, is counted where it lies; any other value is made a text first.
  short err = 0;
  if (!holdstext(&operand)) {
    err = copyfred(&operand);
    if (err == 0) err = formatfred(&operand, kFredHand);
  }
  if (err == 0) *count = countchar(&operand, 0, getfredsize(&operand), type);
  if (err == 0 || operand.fclass != kFredBound) disposfred(&operand);
  if (err == 0) *at += 1 + used;
  return err;
}

// THING at t[*at]: its count; *at moves past what was read.
short countthing(hier* h, atom* t, const char* text, Handle vars, long* at, long* count) {
  const SInt16 thing = t[*at].token;
  *count = 0;
  if (thing == tkmovies) {
    ++*at;
    *count = mainglobals.moviecount;
    return 0;
  }
  if (thing == tkmonitors) {
    ++*at;
    *count = monitorcount();
    return 0;
  }
  if (thing == tkcurrent) {
    const SInt16 what = t[*at + 1].token;
    if (what == tkwindows) {
      *count = mainglobals.windcount;
    } else if (what == tkmenus) {
      *count = currentnumlines();
    } else {
      return kFunErrBadWord;
    }
    *at += 2;
    return 0;
  }
  if (thing == tkitems && t[*at + 1].token == tkof && t[*at + 2].token == tkmenu) {
    ++*at;
    return countofobject(h, t, text, vars, at, 0, tkitems, count);
  }
  if (const SInt16 type = chunkofplural(thing)) {
    ++*at;
    return countchunksof(h, t, text, vars, at, type, count);
  }
  // [card | bkgnd] buttons, fields, graphics, parts; cards, bkgnds, windows, menus [of OBJ].
  long word = *at;
  if (thing == tkcard || thing == tkbkgnd) {
    if (!isobjectclass(t[word + 1].token)) return kFunErrBadWord;
    ++word;
  }
  const SInt16 counted = t[word].token;
  if (counted == tkobjects && word == *at) {
    ++*at;
    return countiotasof(h, t, text, vars, at, count);
  }
  if (!isobjectclass(counted) && counted != tkcards && counted != tkbkgnds && counted != tkwindows &&
      counted != tkmenus) {
    return kErrNoChunkType;
  }
  if (t[word + 1].token == tkof) {
    const SInt16 layer = word > *at ? thing : SInt16(0);
    *at = word + 1;
    return countofobject(h, t, text, vars, at, layer, counted, count);
  }
  const SInt16 layer = word > *at ? thing : SInt16(0);
  *at = word + 1;
  return countincurrent(layer, counted, count);
}

}  // namespace

short funumbr(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  *value = fred{};
  const bool withthe = t[0].token == tkthe;
  const long word = withthe ? 1 : 0;
  if (t[word].token != tknumberword) return kFunErrBadWord;
  bool paren = false;
  if (t[word + 1].token == tkleftparen) {
    if (withthe) return kErrCallNotClosed;
    paren = true;
  } else if (t[word + 1].token != tkof) {
    return kFunErrOfExpected;
  }
  long at = word + 2;
  long count = 0;
  if (const short err = countthing(h, t, text, vars, &at, &count)) return err;
  if (paren) {
    if (t[at].token != tkrightparen) return kFunErrCloseExpected;
    ++at;
  }
  *used = at;
  return longtonewfred(SInt32(count), value);
}
