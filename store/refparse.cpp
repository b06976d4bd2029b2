// Reference phrase parsers: classification, the designator rule and the four part readers.
#include "store/refparse.h"

#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/refwords.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/objectutilities.h"

namespace {

// Turns the atoms of a phrase such as "card button 3 of next card" into selectors that say how an
// object is picked: by number, ordinal, id or name. whichobj looks at the leading tokens to choose
// a class without evaluating anything. viewspot, viewcard, viewmenu and viewiota then read one
// part each and report the atoms they took, so that a caller can step past it to the next part.
// They share designator, which is where the evaluator runs. viewcard and viewmenu treat a part
// that is not theirs as absent, not as an error. grabstring and grabytes copy the rest of the
// statement as source text instead.
constexpr short kNoObject = 2;
constexpr short kTailTooLong = 14;

bool isordinal(SInt16 t) { return t >= ordinaltokens.first && t <= ordinaltokens.last; }
bool isspotclass(SInt16 t) {
  return t == refword::button || t == tkfield || t == refword::graphic || t == refword::part;
}
bool isend(SInt16 t) { return t == tkendofline || t == tkendoftext; }

// Takes over the new handle and releases the one it replaces, so a selector can be filled twice
// without losing memory. Null is allowed and stands for an empty name.
void setname(selector* which, Handle name) {
  if (which->name != nullptr) DisposeHandle(which->name);
  which->name = name;
}

// An ordinal word into the selector; false when the token is none.
bool readordinal(SInt16 t, selector* which) {
  // The ten ordinals are consecutive tokens, so the distance from the first gives the number: 7003
  // - 7001 + 1 = 3. The branches rebuild the selector but carry its name handle over, since
  // dropping it here would lose the memory.
  if (t >= refword::first && t <= refword::tenth) {
    *which = selector{selnumber, t - refword::first + 1, which->name};
  } else if (t == tklast) {
    *which = selector{sellast, 11, which->name};
  } else if (t == tkmiddle) {
    *which = selector{selmiddle, 13, which->name};
  } else if (t == tkany) {
    *which = selector{selany, 12, which->name};
  } else {
    return false;
  }
  return true;
}

// The designator after an object word: "id" and a factor, or one value read as a number or a
// name. `wholename` keeps the value's whole text as the name instead of its first 255 bytes.
short designator(hier* context, atom* atoms, const char* text, Handle variables, long* count, selector* which,
                 bool wholename) {
  fred value{};
  long used = 0;
  if (atoms[0].token == tkid) {
    if (const short err = factor(context, atoms + 1, text, variables, &used, &value); err != 0) return err;
    SInt32 id = 0;
    const short err = fredtolong(&value, &id);
    // Released before the error test, so that a value which is no number is freed as well.
    disposfred(&value);
    if (err != 0) return err;
    which->kind = selid;
    which->value = id;
    *count = used + 1;
    return 0;
  }
  if (const short err = anyfact(context, atoms, text, variables, &used, &value); err != 0) return err;
  *count = used;
  Str255 s;
  // The value's text decides, not its type: "12" in quotes is read as number 12, and what
  // stringtolong refuses becomes a name.
  fredtostring(&value, s);
  SInt32 number = 0;
  if (stringtolong(s, &number) == 0) {
    disposfred(&value);
    which->kind = selnumber;
    which->value = number;
    return 0;
  }
  // s holds at most 255 bytes, so a longer menu or item name has to come from the value itself.
  // The view may point into the value, which is why the value is disposed of after the copy.
  const std::string_view whole = wholename ? fredtextview(&value) : std::string_view{};
  const std::string_view name = !whole.empty() ? whole : std::string_view(reinterpret_cast<const char*>(s + 1), s[0]);
  Handle h = nullptr;
  if (!name.empty()) {
    h = NewHandle(Size(name.size()));
    if (h == nullptr) {
      disposfred(&value);
      return 37;
    }
    std::memcpy(*h, name.data(), name.size());
  }
  disposfred(&value);
  setname(which, h);
  which->kind = selname;
  return 0;
}

// A part that continues a reference (first 0) begins with "of": the atoms before the part, or -1
// when the "of" is missing.
long leadingof(const atom* atoms, SInt16 first) { return first != 0 ? 0 : atoms[0].token == tkof ? 1 : -1; }

// The current background's number in the current window, 0 when no window is open.
short currentbacknumber(SInt32* number) {
  const wind& w = mainglobals.current;
  *number = 0;
  if (w.project == nullptr || w.windowrecord == nullptr) return 0;
  return backidtobacknum(w.project, w.windowrecord, w.backstoreid, number);
}

}  // namespace

SInt16 whichobj(const atom* atoms, SInt16* theflag) {
  if (theflag != nullptr) *theflag = 0;
  const atom* at = atoms;
  if (at[0].token == tkthe) {
    const SInt16 next = at[1].token;
    // After "the" an ordinal other than "any", or "previous" or "next", must follow; "the any
    // card" names no object.
    if (!((isordinal(next) && next != tkany) || next == refword::previous || next == tknext)) return refnone;
    if (theflag != nullptr) *theflag = 1;
    ++at;
  }
  const SInt16 t0 = at[0].token;
  const bool relative = isordinal(t0) || t0 == refword::previous || t0 == tknext || t0 == tkthis;
  const SInt16 t = relative ? at[1].token : t0;
  // The token after the class word tells a layer from an object: in "last bkgnd field" t is bkgnd
  // and after is field, which gives refspot, while "last bkgnd" alone gives refbackground.
  const SInt16 after = relative ? at[2].token : at[1].token;
  if (isspotclass(t)) return refspot;
  if (t == tkbkgnd || t == tkcard) return isspotclass(after) ? refspot : (t == tkcard ? refcard : refbackground);
  switch (t) {
    case refword::item: return refitem;
    case tkobject: return refiota;
    case tkkestravox: return refprogram;
    case tkmenu: return refmenu;
    case tksharedscript: return refshared;
    case tkwindow: return refwindow;
    case refword::project: return refproject;
    default: return refnone;
  }
}

short viewspot(hier* context, atom* atoms, const char* text, Handle variables, long* count, SInt16* layer,
               SInt16* spotclass, selector* which) {
  long at = 0;
  *layer = 0;
  *spotclass = -1;
  const bool ordinal = readordinal(atoms[at].token, which);
  if (ordinal) ++at;
  if (atoms[at].token == tkcard || atoms[at].token == tkbkgnd) *layer = atoms[at++].token == tkcard ? refcard : refbackground;
  switch (atoms[at].token) {
    case refword::button: *spotclass = 1; break;
    case refword::graphic: *spotclass = 0; break;
    case tkfield: *spotclass = 2; break;
    case refword::part: *spotclass = 4; break;
    default: return kNoObject;
  }
  ++at;
  // Without a layer word a field is taken to be on the background, the other classes on the card.
  if (*layer == 0) *layer = *spotclass == 2 ? refbackground : refcard;
  long used = 0;
  // An ordinal already picks the object, so no designator is read: "third card button" takes 3
  // atoms, "card button" takes 2 plus those of its designator.
  if (!ordinal) {
    if (const short err = designator(context, atoms + at, text, variables, &used, which, false); err != 0) return err;
  }
  *count = at + used;
  return 0;
}

short viewcard(hier* context, atom* atoms, const char* text, Handle variables, long* count, SInt16* layer,
               selector* which, SInt16 first) {
  *layer = 0;
  *count = 0;
  const long at = leadingof(atoms, first);
  if (at < 0) return 0;
  const SInt16 start = atoms[at].token;
  SInt16 kind = selnone;
  // Read into a local selector, so that *which stays as the caller left it until a card,
  // background or window word is found.
  selector ordinal{selnone, 0, nullptr};
  if (readordinal(start, &ordinal)) {
    kind = ordinal.kind;
  } else if (start == refword::previous) {
    kind = selprevious;
  } else if (start == tknext) {
    kind = selnext;
  } else if (start == tkthis) {
    kind = selnumber;
  }
  const long word = at + (kind != selnone ? 1 : 0);
  const bool isthis = start == tkthis;
  const bool hasordinal = ordinal.kind != selnone;
  SInt32 value = hasordinal ? ordinal.value : 0;
  switch (atoms[word].token) {
    case tkcard:
      *layer = refcard;
      // "previous" and "next" carry the current card's number along with their kind; "this"
      // carries kThisNumber instead.
      if (isthis) value = kThisNumber;
      else if (!hasordinal) value = mainglobals.current.cardnumber;
      break;
    case tkbkgnd:
      *layer = refbackground;
      if (isthis) {
        value = kThisNumber;
      } else if (!hasordinal) {
        if (const short err = currentbacknumber(&value); err != 0) return err;
      }
      break;
    case tkwindow:
      *layer = refwindow;
      if (!hasordinal) value = mainglobals.current.windownumber;
      break;
    default:
      // Layer and count are still 0 here, so the caller tells an absent part by the layer, not by
      // the result.
      return 0;
  }
  long used = 0;
  if (kind != selnone) {
    which->kind = kind;
    which->value = value;
  } else if (isend(atoms[word + 1].token)) {
    // A bare word that ends the statement, as in "of card", means the current object, whose number
    // is already in value.
    which->kind = selnumber;
    which->value = value;
  } else if (const short err = designator(context, atoms + word + 1, text, variables, &used, which, false); err != 0) {
    return err;
  }
  *count = word + 1 + used;
  return 0;
}

short viewmenu(hier* context, atom* atoms, const char* text, Handle variables, long* count, SInt16* kind,
               selector* which, SInt16 first) {
  *kind = 0;
  *count = 0;
  long at = leadingof(atoms, first);
  if (at < 0) return 0;
  // This writes into *which before the next word is checked, so the selector may hold an ordinal
  // even when kind comes back 0.
  const bool ordinal = readordinal(atoms[at].token, which);
  if (ordinal) ++at;
  if (atoms[at].token == tkmenu) *kind = refmenu;
  else if (atoms[at].token == refword::item) *kind = refitem;
  else return 0;
  ++at;
  long used = 0;
  if (!ordinal) {
    if (isend(atoms[at].token)) {
      // A bare "menu" or "item" at the end of the statement means number 1, not a current one as
      // in viewcard.
      which->kind = selnumber;
      which->value = 1;
    } else if (const short err = designator(context, atoms + at, text, variables, &used, which, true); err != 0) {
      return err;
    }
  }
  *count = at + used;
  return 0;
}

short viewiota(hier* context, atom* atoms, const char* text, Handle variables, long* count, selector* which) {
  if (atoms[0].token != tkobject) return kNoObject;
  long used = 0;
  if (const short err = designator(context, atoms + 1, text, variables, &used, which, false); err != 0) return err;
  *count = 1 + used;
  return 0;
}

namespace {

// Atoms before the end of the statement and the byte length of their source text.
void statementtail(const atom* atoms, long* count, long* length) {
  // The atoms must be closed by an end token, since nothing else stops the loop. The length runs
  // from the first atom's offset to the end token's: offsets 10 and 25 give 15 bytes, blanks
  // between the words included.
  long n = 0;
  while (!isend(atoms[n].token)) ++n;
  *count = n;
  *length = n == 0 ? 0 : atoms[n].offset - atoms[0].offset;
}

}  // namespace

short grabstring(const atom* atoms, const char* text, long* count, StringPtr out) {
  long n = 0, length = 0;
  statementtail(atoms, &n, &length);
  // A tail of 255 bytes already fails, before out or count is touched.
  if (length > 254) return kTailTooLong;
  out[0] = UInt8(length);
  if (length > 0) std::memcpy(out + 1, text + atoms[0].offset, size_t(length));
  *count = n;
  return 0;
}

short grabytes(const atom* atoms, const char* text, Handle* out, long* count) {
  long n = 0, length = 0;
  statementtail(atoms, &n, &length);
  // There is no length limit here. An empty tail gives an empty handle, not null, and the caller
  // owns it.
  Handle h = NewHandle(Size(length));
  if (h == nullptr) return 37;
  if (length > 0) std::memcpy(*h, text + atoms[0].offset, size_t(length));
  *out = h;
  *count = n;
  return 0;
}
