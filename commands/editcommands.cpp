// cut, copy, paste, clear, undo and redo: each tries the externals, then text, then objects, and
// beeps when nothing takes it. The atoms of cut, copy, paste, undo and redo start at the command
// word; those of clear start after it (null: the Delete key, no words).
#include "commands/editcommands.h"

#include "commands/statementparts.h"
#include "exchange/clipboard/cardclipboard.h"
#include "exchange/clipboard/objectclipboard.h"
#include "exchange/clipboard/menudeletion.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/clipboard/textclipboard.h"
#include "exchange/clipboard/windowdeletion.h"
#include "externals/xrtnevents.h"
#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "render/knobs.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/refwords.h"
#include "textengine/editing/txundo.h"
#include "textengine/txtypes.h"
#include "tools/paintselection.h"
#include "values/diagnostics.h"
#include "values/resulttext.h"

namespace {

constexpr short kErrBadWord = 2;
constexpr SInt16 kFirstObjectTool = 600;

bool offered(SInt16 code) { return sendxrtnevent(nullptr, code, nullptr) != 0; }

bool objecttool() { return mainglobals.current.tool >= kFirstObjectTool; }

short beep() {
  KVBeep(0);
  return 0;
}

// The paint selection to the clipboard, and with cut out of the image: 0, or copybits' 37.
short paintcutorcopy(bool cut) {
  if (const short err = copybits()) return err;
  if (cut) clearbits();
  return 0;
}

// Painting is open and the clipboard holds a picture to paste into it.
bool paintpastable() {
  if (mainglobals.paintindex < 0) return false;
  ScrapRef scrap = nullptr;
  Size size = 0;
  return GetCurrentScrap(&scrap) == noErr && GetScrapFlavorSize(scrap, fourcc("PICT"), &size) == noErr && size > 0;
}

// Cut and copy start from empty clipboards of our own, whatever they then find.
void emptyclipboards() {
  dumpspot(objectscraplist(), spotsall);
  SetHandleSize(objectscrapclut(), 0);
  clearcardclip();
}

// The word after a keyword must end the statement.
bool alone(const atom* atoms) { return statementends(atoms[1].token); }

// `card` before an object word names the card layer of an object reference (card field 1), not
// the card itself.
bool cardlayer(const atom* atoms) {
  const SInt16 next = atoms[1].token;
  return atoms[0].token == tkcard &&
         (next == refword::button || next == tkfield || next == refword::graphic || next == refword::part);
}

// A referenced object alone becomes the selection of its window, in both layers.
void selectonly(objread& object) {
  hilitespot(object.location.cardspots, hilitedeselectall, 1);
  hilitespot(object.location.backspots, hilitedeselectall, 1);
  selone(object.spotlist, object.spotindex);
}

// Reads the reference at the atoms and hands it to act; words after it are error 19.
template <typename Act>
short onreference(hier* context, atom* atoms, const char* source, Handle variables, Act act) {
  objread object{};
  long used = 0;
  if (const short err = scanobj(context, atoms, source, variables, &used, &object)) return err;
  short result = kErrWordsLeft;
  if (statementends(atoms[used].token)) result = act(object);
  writeobj(&object);
  return result;
}

// What is selected is cut or copied by the given object operation.
using objectop = short (*)(wind*, short*);

short objectsof(objectop op) {
  short done = 0;
  return op(&mainglobals.current, &done);
}

short cutorcopy(hier* context, atom* atoms, const char* source, Handle variables, bool cut) {
  emptyclipboards();
  const objectop op = cut ? objectcut : objectcopy;
  atom* words = atoms + 1;
  if (statementends(words->token)) {
    if (offered(cut ? kXrtnCut : kXrtnCopy)) return 0;
    if (cut ? textcut() : textcopy()) return 0;
    if (paintselected()) return paintcutorcopy(cut);
    if (objecttool()) {
      short done = 0;
      if (const short err = op(&mainglobals.current, &done)) return err;
      if (done) return 0;
    }
    return beep();
  }
  const SInt16 word = words->token;
  const bool thecard = cut && word == tkcard && !cardlayer(words);
  const bool keyword = word == tkobjects || word == tktext || word == tkpaint || thecard || (cut && word == tkempty);
  if (keyword && !alone(words)) return kErrBadWord;
  if (word == tkobjects) return objectsof(op);
  if (word == tktext) return (cut ? textcut() : textcopy()), 0;
  if (word == tkpaint) return paintselected() ? paintcutorcopy(cut) : 0;
  if (cut && word == tkempty) return ClearCurrentScrap(), 0;
  if (thecard) {
    if (const short err = cardcopy(&mainglobals.current)) return err;
    return cardclear();
  }
  return onreference(context, words, source, variables, [&](objread& object) -> short {
    if (!cut && object.kind == refcard) return cardcopy(&object.location);
    if (object.kind != refspot) return kErrBadWord;
    selectonly(object);
    short done = 0;
    return op(&object.location, &done);
  });
}

// Every object of both layers of the current window loses its focus ring.
short clearfocusrings() {
  wind& w = mainglobals.current;
  for (Handle list : {w.cardspots, w.backspots}) {
    if (list == nullptr) continue;
    spot* spots = recordsof<spot>(list);
    for (long i = 0, n = countof<spot>(list); i < n; ++i) spots[i].flags &= ~UInt32(spotflagfocusring);
  }
  drawedit(&w, nullptr);
  if (w.project != nullptr) {
    checkerr(changevir(w.project, w.cardstoreid));
    checkerr(changevir(w.project, w.backstoreid));
  }
  return 0;
}

short undoorredo(atom* atoms, bool redo) {
  if (statementends(atoms[1].token) && offered(redo ? kXrtnRedo : kXrtnUndo)) return 0;
  TXHandle rec = mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr;
  if (rec == nullptr || (redo ? TXRedo(rec) : TXUndo(rec)) == kTXErrNothingToUndo) return beep();
  invalspot(mainglobals.openfieldspots, mainglobals.openfield);
  return 0;
}

}  // namespace

short comcut(hier* context, atom* atoms, const char* source, Handle variables) {
  return cutorcopy(context, atoms, source, variables, true);
}

short comcopy(hier* context, atom* atoms, const char* source, Handle variables) {
  return cutorcopy(context, atoms, source, variables, false);
}

short compaste(hier*, atom* atoms, const char*, Handle) {
  atom* words = atoms + 1;
  short pasted = 0;
  if (statementends(words->token)) {
    if (offered(kXrtnPaste)) return 0;
    if (const short result = textpaste(&pasted, 1); pasted) return result;
    if (const short result = fieldpaste(&pasted); pasted) return result;
    if (paintpastable()) return pastebits(), 0;
    if (objecttool()) {
      if (const short result = objectpaste(&pasted); pasted || result) return result;
    }
    return beep();
  }
  const SInt16 word = words->token;
  if (word == tktext && words[1].token == tkwithout) {
    if (words[2].token != tkstyle || !statementends(words[3].token)) return kErrBadWord;
    return textpaste(&pasted, 0);
  }
  if (!alone(words)) return kErrBadWord;
  if (word == tkobjects) return objectpaste(&pasted);
  if (word == tktext) return textpaste(&pasted, 1);
  if (word == tkpaint) return paintpastable() ? (pastebits(), 0) : 0;
  if (word == tkcard) return cardpaste();
  return kErrBadWord;
}

short comclear(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms == nullptr || statementends(atoms->token)) {
    if (offered(kXrtnClear)) return 0;
    if (textclear()) return 0;
    if (paintselected()) return clearbits(), 0;
    if (!objecttool()) return beep();
    return objectclear(&mainglobals.current);
  }
  const SInt16 word = atoms->token;
  const bool thecard = word == tkcard && !cardlayer(atoms);
  const bool keyword = word == tkresult || word == tkobjects || word == tkfocushilite || word == tktext ||
                       word == tkpaint || thecard || word == tkwindow;
  if (keyword && !alone(atoms)) return kErrBadWord;
  if (word == tkresult) return setresult({});
  if (word == tkobjects) return objectclear(&mainglobals.current);
  if (word == tkfocushilite) return clearfocusrings();
  if (word == tktext) return textclear(), 0;
  if (word == tkpaint) return paintselected() ? (clearbits(), 0) : 0;
  if (thecard) return cardclear();
  if (word == tkwindow) return deletewindow();
  return onreference(context, atoms, source, variables, [](objread& object) -> short {
    if (object.kind == refmenu) {
      // Released first: the menu's own uses must be given back before its record goes.
      const menuline menu = object.menu;
      writeobj(&object);
      deletemenu(menu.file, menu.menunumber, menu.menustoreid);
      return 0;
    }
    if (object.kind != refspot) return kErrBadWord;
    selectonly(object);
    return objectclear(&object.location);
  });
}

short comundo(hier*, atom* atoms, const char*, Handle) { return undoorredo(atoms, false); }

short comredo(hier*, atom* atoms, const char*, Handle) { return undoorredo(atoms, true); }
