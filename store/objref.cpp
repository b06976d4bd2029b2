// Reading object references into descriptors and releasing them; a field's text as a value.
#include "store/objref.h"

#include <cstring>

#include "commands/cardhistory.h"
#include "fields/fieldediting.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/cardrefs.h"
#include "store/fieldtext.h"
#include "store/iotalookup.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/refparse.h"
#include "store/refwords.h"
#include "store/spotlookup.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/objectpredicates.h"
#include "values/runtime.h"
#include "values/strings.h"

namespace {

// Turns a tokenized reference phrase into a descriptor, and a field's descriptor into its text.
// scanobj takes the widest input: it settles indirect forms into a reference text first, then
// hands that text or the phrase itself to readobj, which picks a reader by kind. Item, spot and
// embedded-object readers first take the designator into a selector, then read the holder after
// it, then look the designator up in that holder. A successful read leaves the descriptor holding
// its menu or location until writeobj, and a lookup that fails after the holder was read calls
// writeobj itself.
constexpr short kNoObject = 2;
constexpr short kNotAField = 10;
constexpr short kNoCard = 51;
constexpr short kMessageBox = 59;
constexpr short kNoItem = 64;
constexpr short kOfExpected = 5;

// Nulling the name after disposal lets this run twice on one selector and still free the handle
// once.
void disposename(selector* s) {
  if (s->name != nullptr) DisposeHandle(s->name);
  s->name = nullptr;
}

// The item of the descriptor's menu the selector names, as a 0-based index; 64 when none.
short chooseitem(const objread* d, const selector& which, SInt16* index) {
  const long n = countof<menuitem>(d->menu.items);
  if (n == 0) return kNoItem;
  const menuitem* items = recordsof<menuitem>(d->menu.items);
  long i = -1;
  switch (which.kind) {
    case sellast: i = n - 1; break;
    // Integer division on a 0-based index: four items give index 2, the third, and five items give
    // index 2 as well.
    case selmiddle: i = n / 2; break;
    case selany: {
      long r = 0;
      randomrange(n, &r);
      // The random number is taken as counting from 1, so a result of 1 selects index 0.
      i = r - 1;
      break;
    }
    // The selector counts from 1: with three items, value 3 gives index 2, while 0 or 4 leaves -1
    // and ends as 64.
    case selnumber: i = which.value >= 1 && which.value <= n ? which.value - 1 : -1; break;
    case selid:
      // The i < 0 test stops at the first match, so of two items with the same id the earlier one
      // wins.
      for (long k = 0; k < n && i < 0; ++k)
        if (SInt32(items[k].word2) == which.value) i = k;
      break;
    case selname: {
      Str255 wanted{}, own{};
      handtostring(which.name, wanted);
      for (long k = 0; k < n && i < 0; ++k)
        if (handtostring(items[k].text, own), myequalstring(own, wanted) != 0) i = k;
      break;
    }
    default: break;
  }
  if (i < 0) return kNoItem;
  *index = SInt16(i);
  return 0;
}

// The menu phrase starts at the first atom viewmenu did not use, so the two counts add up to the
// whole reference. The selector's name is disposed on success and failure alike.
short readitem(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* d) {
  selector which{};
  SInt16 kind = 0;
  long used = 0;
  short err = viewmenu(context, atoms, text, variables, &used, &kind, &which, 1);
  if (err == 0 && kind != refitem) err = kNoObject;
  long menuused = 0;
  if (err == 0) err = lowmenu(context, atoms + used, text, variables, &menuused, d, 0);
  if (err == 0) {
    // The kind goes in before the item is looked up, because writeobj decides by kind what to
    // release when the lookup fails.
    d->kind = refitem;
    err = chooseitem(d, which, &d->index);
    if (err != 0) writeobj(d);
  }
  disposename(&which);
  *count = used + menuused;
  return err;
}

// Finds the card first, then looks in the spot list of that card or of its background, as the
// layer says. With no "of" after the designator the current location stands in, and without a
// current project the read ends with 51.
short readspot(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* d) {
  selector which{};
  SInt16 layer = 0, spotclass = -1;
  long used = 0;
  short err = viewspot(context, atoms, text, variables, &used, &layer, &spotclass, &which);
  long cardused = 0;
  if (err == 0) {
    if (atoms[used].token == tkof) {
      err = lowcard(context, atoms + used, text, variables, &cardused, d, 0);
    } else if (mainglobals.current.project != nullptr) {
      d->location = mainglobals.current;
    } else {
      err = kNoCard;
    }
  }
  if (err == 0) {
    // Set before getspotoff so that a failed lookup makes writeobj release the location.
    d->kind = refspot;
    const bool oncard = layer == refcard;
    d->holderstoreid = UInt32(oncard ? d->location.cardstoreid : d->location.backstoreid);
    d->spotlist = oncard ? d->location.cardspots : d->location.backspots;
    err = getspotoff(d->spotlist, spotclass, &which, &d->spotindex);
    if (err != 0) writeobj(d);
  }
  disposename(&which);
  *count = used + cardused;
  return err;
}

// "object", an optional "id", the designator, "of" and a field reference; the designator is read
// once, into the selector.
short readiota(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* d) {
  selector which{};
  long of = 0;
  if (const short err = viewiota(context, atoms, text, variables, &of, &which); err != 0) {
    disposename(&which);
    return err;
  }
  if (atoms[of].token != tkof) {
    disposename(&which);
    return kOfExpected;
  }
  long fieldused = 0;
  // The field reference starts one atom past "of": with "of" at atom 3 and a field reference of 4
  // atoms, the count is 3 + 1 + 4 = 8.
  const short spoterr = readspot(context, atoms + of + 1, text, variables, &fieldused, d);
  *count = of + 1 + fieldused;
  if (spoterr != 0) {
    disposename(&which);
    return spoterr;
  }
  const spot& field = recordsof<spot>(d->spotlist)[d->spotindex];
  // Only a field whose text usestexttwo accepts can hold embedded objects; a button or any other
  // field gives kNoSuchIota. The descriptor is still a refspot here, so writeobj releases the
  // location the field read took.
  short err = field.spotclass == classfield && usestexttwo(&field) != 0 ? 0 : kNoSuchIota;
  if (err == 0) err = getiotaoff(d, &which, &d->index);
  disposename(&which);
  if (err != 0) {
    writeobj(d);
    return err;
  }
  d->kind = refiota;
  d->flag = 1;
  return 0;
}

// Reads the tokens of a reference text; the text and its tokens live until the reading ends.
short readtext(hier* context, Handle reftext, Handle variables, objread* d) {
  // Takes over reftext and disposes it on every path, so callers hand in a handle they own. The
  // atoms used inside this text are dropped, since the caller's count concerns the outer phrase.
  Handle tokens = nullptr;
  short err = tokenize(reftext, &tokens);
  long used = 0;
  if (err == 0) err = readobj(context, atoms(tokens), *reftext, variables, &used, d);
  if (tokens != nullptr) DisposeHandle(tokens);
  DisposeHandle(reftext);
  return err;
}

// Needed because readtext disposes its text, while the context must keep its own reftext.
Handle copyof(Handle h) {
  Handle copy = NewHandle(GetHandleSize(h));
  if (copy != nullptr) std::memcpy(*copy, *h, size_t(GetHandleSize(h)));
  return copy;
}

}  // namespace

short readobj(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor) {
  SInt16 theflag = 0;
  const SInt16 kind = whichobj(atoms, &theflag);
  // whichobj reports how many leading atoms to skip; the readers start after them, and the final
  // count adds them back.
  atom* phrase = atoms + theflag;
  long used = 0;
  short err = 0;
  objread scratch{};
  // The scratch descriptor lets the two kinds that hold nothing be read without a caller's
  // descriptor. The card group passes the null on to lowcard instead, and the remaining kinds
  // refuse it.
  objread* d = descriptor != nullptr ? descriptor : &scratch;
  switch (kind) {
    case refnone: return kNoObject;
    case refshared:
    case refprogram:
      d->kind = kind;
      *count = 1;
      return 0;
    case refcard:
    case refbackground:
    case refwindow:
    case refproject:
      err = lowcard(context, phrase, text, variables, &used, descriptor, 1);
      if (err == 0 && descriptor != nullptr) descriptor->kind = kind;
      break;
    case refmenu:
      if (descriptor == nullptr) return kNoObject;
      err = lowmenu(context, phrase, text, variables, &used, descriptor, 1);
      if (err == 0) descriptor->kind = refmenu;
      break;
    case refitem:
      if (descriptor == nullptr) return kNoObject;
      err = readitem(context, phrase, text, variables, &used, descriptor);
      break;
    case refspot:
      if (descriptor == nullptr) return kNoObject;
      err = readspot(context, phrase, text, variables, &used, descriptor);
      break;
    case refiota:
      if (descriptor == nullptr) return kNoObject;
      err = readiota(context, phrase, text, variables, &used, descriptor);
      break;
    default: return kNoObject;
  }
  *count = used + theflag;
  return err;
}

short scanobj(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor) {
  if (atoms[0].token == refword::recent && atoms[1].token == tkcard) {
    *count = 2;
    Handle recent = nullptr;
    getrecent(&recent);
    // No recent card, or an empty text for it, is reported as 51; an empty handle still has to be
    // disposed.
    if (recent == nullptr || GetHandleSize(recent) == 0) {
      if (recent != nullptr) DisposeHandle(recent);
      return kNoCard;
    }
    return readtext(context, recent, variables, descriptor);
  }
  if (atoms[0].token == tkme) {
    *count = 1;
    if (context == nullptr || context->reftext == nullptr) return kNoObject;
    Handle reftext = copyof(context->reftext);
    if (reftext == nullptr) return 37;
    return readtext(context, reftext, variables, descriptor);
  }
  // The message box has no descriptor: its own number, 59, goes back as the result, and the count
  // is left unset.
  if (atoms[0].token == tkmessage || (atoms[0].token == tkthe && atoms[1].token == tkmessage)) return kMessageBox;
  const SInt16 kind = whichobj(atoms, nullptr);
  if (kind >= refitem && kind <= refprogram) return readobj(context, atoms, text, variables, count, descriptor);
  fred value{};
  long used = 0;
  // Anything else is evaluated as a factor, and the text of its value is then read as a reference.
  if (const short err = factor(context, atoms, text, variables, &used, &value); err != 0) return err;
  *count = used;
  // A value of any class made temporary first: the text form made of a literal is then ours to
  // release with it.
  Handle reftext = nullptr;
  short err = value.fclass == kFredBound ? 0 : copyfred(&value);
  if (err == 0) err = fredtonewh(&value, &reftext);
  // Disposed before the error test, so the value is freed whether or not its text could be made.
  disposfred(&value);
  if (err != 0) return err;
  // The text goes to readobj, not back here, so this indirection is followed one level deep.
  return readtext(context, reftext, variables, descriptor);
}

short datatotext(Handle packed, fred* value) {
  const long size = packed != nullptr ? GetHandleSize(packed) : 0;
  const long styles = size >= 2 ? getbe16s(*packed) : 0;
  // For 60 bytes with one style, the text starts at 2 + 20 = 22 and runs 60 - 22 - 14 = 24 bytes.
  // A null handle counts as size 0, which gives a negative length and so an empty text.
  const long length = size - (2 + 20 * styles) - 14;
  if (length <= 0) return charstonewfred("", 0, value);
  return charstonewfred(*packed + 2 + 20 * styles, length, value);
}

short fieldvalue(const objread* d, fred* value) {
  if (d->kind != refspot) return 11;
  // The field being edited comes first, since its newest text is in the open record and not yet in
  // the packed data.
  if (readisfield(d) != 0 && mainglobals.openfieldrec != nullptr) {
    Handle t = TXGetText(mainglobals.openfieldrec);
    return charstonewfred(*t, TXGetTextLength(mainglobals.openfieldrec), value);
  }
  spot& s = recordsof<spot>(d->spotlist)[d->spotindex];
  auto* live = static_cast<TXHandle>(s.liverecord);
  const bool textfield = s.type == styletextfield || s.type == styletextfield2;
  if (s.spotclass != classfield) return kNotAField;
  // The live record counts only when the location has a window and the record is marked changed;
  // otherwise the packed text is used.
  if (d->location.window != nullptr && textfield && live != nullptr && GetTXRecDirtyFlag(live) != 0) {
    Handle t = TXGetText(live);
    return charstonewfred(*t, GetHandleSize(t), value);
  }
  return datatotext(s.data, value);
}

short sourceobject(hier* context, atom* atoms, const char* text, Handle variables, long* count, fred* value) {
  objread d{};
  if (const short err = readobj(context, atoms, text, variables, count, &d); err != 0) return err;
  // The error is kept until the descriptor is released, so a spot that is no field does not leave
  // its location held.
  const short err = fieldvalue(&d, value);
  writeobj(&d);
  return err;
}

// The kind chooses between releasing a menu and a location, so it must be right before the call.
// Kinds that hold nothing are just reset to the empty state a new read expects.
void writeobj(objread* descriptor) {
  switch (descriptor->kind) {
    case refitem:
    case refmenu: releasemenu(descriptor); break;
    case refspot:
    case refcard:
    case refbackground:
    case refwindow:
    case refproject:
    case refiota:
      if (descriptor->location.project != nullptr) releaselocation(&descriptor->location);
      break;
    default: break;
  }
  *descriptor = objread{};
}

void safewriteobj(objread* descriptor, UInt32 serialA, UInt32 serialB, SInt32 cardnumber) {
  if (descriptor->kind > refproject) return;
  wind open{};
  const wind& loc = descriptor->location;
  // The release is skipped when the window is found, shows another card than the descriptor's, and
  // also differs from the serials and card number passed in. The descriptor then stays as it was.
  // When the window is not found, the release goes ahead.
  if (descriptor->kind >= refspot && loc.project != nullptr && haswind(loc.project, loc.windownumber, &open) != 0 &&
      open.cardnumber != loc.cardnumber &&
      (open.serial != serialA || open.keyserial != serialB || open.cardnumber != cardnumber))
    return;
  writeobj(descriptor);
}
