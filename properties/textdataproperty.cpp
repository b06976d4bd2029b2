// Text data of text graphics.
#include "properties/textdataproperty.h"

#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/editing/txselection.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

// Replaces the whole text of a text graphic with a field's stored text or with the characters of
// another value. setextdata resolves the graphic, closes open editors and releases the graphic
// before it reads the value, then resolves it again to make the change. A field's text travels as
// a packed handle that becomes or is copied into the graphic's data; another value goes through a
// temporary text record that holds the graphic's old text first. The graphic's rectangle is
// measured before the change, so that shownchange can redraw old and new areas together.
constexpr short kErrNotASpot = 11;
constexpr short kErrNoMemory = 37;
constexpr short kErrNotATextGraphic = 187;

LongRect longrect(const Rect& r) { return LongRect{r.top, r.left, r.bottom, r.right}; }

// The text graphic the head names, resolved; 11 or 187 (released) for anything else.
short textgraphic(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d) {
  if (const short err = dofront(context, atoms, source, variables, used, d, 1)) return err;
  // The kind is tested first because namedspot is read only for a spot. A button or field is a
  // spot too and gets 187, not 11.
  const short err = d->kind != refspot ? kErrNotASpot : namedspot(*d).type != styletext ? kErrNotATextGraphic : 0;
  if (err != 0) writeobj(d);
  return err;
}

// The field's stored text in the older packed form: the open field's record when it is open,
// else a record made from its spot.
short packedfieldtext(objread& field, Handle packed) {
  // The temporary record is disposed of whether or not packing worked; the open field's record
  // belongs to the editor and is left alone.
  spot& s = namedspot(field);
  if (readisfield(&field)) return wepacktext(packed, &s.userprops, mainglobals.openfieldrec, 1) == noErr ? 0 : kErrNoMemory;
  const LongRect frame = longrect(s.rect);
  TXHandle rec = createwerec(&s, &frame, &frame);
  if (rec == nullptr) return kErrNoMemory;
  const OSErr err = wepacktext(packed, &s.userprops, rec, 1);
  TXDispose(rec);
  return err == noErr ? 0 : kErrNoMemory;
}

short readfieldtext(hier* context, atom* at, const char* source, Handle variables, Handle packed) {
  objread field{};
  long used = 0;
  if (const short err = scanobj(context, at, source, variables, &used, &field)) return err;
  // Words left after the field reference are an error. The field is released once below, for
  // success and failure alike.
  short err = statementends(at[used].token) ? 0 : kErrWordsLeft;
  if (err == 0) err = field.kind == refspot ? packedfieldtext(field, packed) : kErrNotASpot;
  writeobj(&field);
  return err;
}

// The value's characters as the graphic's text in the style its text begins with.
short restyledtext(spot& s, fred* value) {
  // Owned here until TXUseText succeeds; the pointer is then cleared so that the record's text is
  // not disposed of a second time.
  Handle text = nullptr;
  if (const short err = fredtonewh(value, &text)) return err;
  if (s.data == nullptr && (s.data = NewHandle(0)) == nullptr) {
    DisposeHandle(text);
    return kErrNoMemory;
  }
  HidePen();
  const LongRect frame = longrect(s.rect);
  TXHandle rec = nullptr;
  short err = TXNew(&frame, &frame, 0, &rec) == noErr && rec != nullptr ? 0 : kErrNoMemory;
  // The old text is unpacked into the record before the new characters replace it, which is how
  // the graphic's own style gets there.
  if (err == 0) weunpacktext(s.data, &s.userprops, rec);
  if (err == 0 && TXUseText(text, rec) != noErr) err = kErrNoMemory;
  text = err == 0 ? nullptr : text;
  if (err == 0) {
    TXSetSelection(0, TXGetTextLength(rec), rec);
    if (wepacktext(s.data, &s.userprops, rec, 1) != noErr) err = kErrNoMemory;
  }
  if (rec != nullptr) TXDispose(rec);
  if (text != nullptr) DisposeHandle(text);
  ShowPen();
  return err;
}

// `before` must be measured before the text changes. The change is recorded even when the graphic
// is not on screen; only the redraw is skipped.
void shownchange(const objread& d, const Rect& before) {
  spotchanged(d);
  wind open{};
  if (!spotonscreen(d, &open)) return;
  Rect after{};
  calcspot(d.spotlist, d.spotindex, &after);
  redrawunion(&open, before, after);
}

}  // namespace

short setextdata(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = textgraphic(context, atoms, source, variables, &used, &d)) return err;
  // Closed first: an open graphic's edit record would be packed over the new text when it closes.
  short err = putdowneditors(d, false);
  writeobj(&d);
  if (err != 0) return err;
  Rect before{};
  if (isfieldcont(atoms + used) != 0) {
    Handle packed = NewHandle(0);
    if (packed == nullptr) return kErrNoMemory;
    err = readfieldtext(context, atoms + used, source, variables, packed);
    if (err == 0 && (err = textgraphic(context, atoms, source, variables, &used, &d)) == 0) {
      spot& s = namedspot(d);
      calcspot(d.spotlist, d.spotindex, &before);
      // A graphic without data takes over the packed handle, and clearing `packed` keeps it from
      // being disposed of below. Otherwise its contents are copied and the handle is still ours to
      // dispose of.
      if (s.data == nullptr) {
        s.data = packed;
        packed = nullptr;
      } else if (handtohand(packed, s.data) != 0) {
        err = kErrNoMemory;
      }
    }
    if (packed != nullptr) DisposeHandle(packed);
  } else {
    fred value{};
    // On failure here the graphic is not held, so returning at once leaves nothing to release.
    if ((err = setvalueafter(context, atoms + used, source, variables, &value)) != 0) return err;
    if ((err = textgraphic(context, atoms, source, variables, &used, &d)) == 0) {
      calcspot(d.spotlist, d.spotindex, &before);
      err = restyledtext(namedspot(d), &value);
    }
    disposfred(&value);
  }
  if (err == 0) shownchange(d, before);
  writeobj(&d);
  return err;
}
