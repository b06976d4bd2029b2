// The names and ids of objects.
#include "properties/names.h"

#include <cstring>
#include <limits>

#include "commands/statementparts.h"
#include "externals/xrtneventroutes.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/globalrows.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "render/controlpropertyroutes.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/menubarroutes.h"
#include "shell/menubuild.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/reftexts.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrNoMemory = 37;
constexpr short kErrNoProperty = 43;
constexpr short kErrReadOnly = 65;
constexpr short kResultIdInUse = 71;
constexpr UInt32 kAutoWidthFlag = 0x400;
constexpr SInt16 kPaletteStyle = 6;
constexpr SInt16 kPopupMenuStyle = 206;
constexpr SInt16 kPrimaryGroupStyle = 220;
constexpr SInt16 kSecondaryGroupStyle = 221;
constexpr SInt16 kIdScratchSize = 16384;

bool isform(SInt16 token) { return token == styleshort || token == stylelong || token == styleabbreviated; }

// A spot's list belongs to either the card or the background; comparing the handles tells which
// one holds the object.
bool oncard(const objread& d) { return d.spotlist == d.location.cardspots; }

// The id getter's text is built in one handle kept for the run.
Handle idscratch() {
  // Allocated once, on the first call. If that fails the pointer stays null and later calls return
  // null too, which propid reports as 37. Setting the size to 0 drops the text of the previous
  // call, so a result must be copied before the next id is built, and the handle must not be
  // disposed.
  static Handle scratch = NewHandle(kIdScratchSize);
  if (scratch != nullptr) SetHandleSize(scratch, 0);
  return scratch;
}

// The reference after `of` at the atoms, read with scanobj; *used counts it.
short readobject(hier* context, atom* at, const char* source, Handle variables, long* used, objread* d) {
  // The count is kept apart and added only on success, because the caller has already put the
  // atoms before the reference into *used.
  long count = 0;
  if (const short err = scanobj(context, at, source, variables, &count, d)) return err;
  *used += count;
  return 0;
}

// Appends the name to the caller's handle. A kind without a case leaves the handle empty and still
// returns 0, so the getter then gives empty text; the program, and the shared file when there is
// none, give 2.
short namebuild(const objread& d, SInt16 form, Handle out) {
  switch (d.kind) {
    case refitem: builditemname(&d, form, out); return 0;
    case refmenu: buildmenuname(&d, form, out); return 0;
    case refspot: buildspotname(&d, form, out); return 0;
    case refiota: buildiotaname(&d, form, out); return 0;
    case refcard: buildcardname(&d, form, out); return 0;
    case refbackground: buildbackname(&d, form, out); return 0;
    case refwindow: buildwindname(&d, form, out); return 0;
    case refproject: buildfilename(d.location.project, form, out); return 0;
    case refshared:
      if (mainglobals.sharedfile == nullptr) return kErrWrongKind;
      buildfilename(mainglobals.sharedfile, form, out);
      return 0;
    case refprogram: return kErrWrongKind;
    default: return 0;
  }
}

// Projects, the shared file and the program have no id and give 2, while a kind without a case
// returns 0 with nothing built.
short idbuild(const objread& d, SInt16 form, Handle out) {
  switch (d.kind) {
    case refitem: builditemid(&d, form, out); return 0;
    case refmenu: buildmenuid(&d, form, out); return 0;
    case refspot: buildspotid(&d, form, out); return 0;
    case refiota: buildiotaid(&d, form, out); return 0;
    case refcard: buildcardid(&d, form, out); return 0;
    case refbackground: buildbackid(&d, form, out); return 0;
    case refwindow: buildwindid(&d, form, out); return 0;
    case refproject:
    case refshared:
    case refprogram: return kErrWrongKind;
    default: return 0;
  }
}

// Stores the name in a name handle, making one when there is none; 0 or 37.
short storename(Handle* slot, ConstStr255Param name) {
  // A Pascal string keeps its length in byte 0, so the characters start at name + 1. PtrToHand
  // makes a new handle, while PtrToXHand replaces the contents of the existing one, so other
  // holders of that handle see the new name.
  if (*slot == nullptr) return PtrToHand(name + 1, slot, name[0]) == noErr ? 0 : kErrNoMemory;
  return PtrToXHand(name + 1, *slot, name[0]) == noErr ? 0 : kErrNoMemory;
}

// An empty name has the key 0 and getkey is not asked.
UInt32 keyof(ConstStr255Param name) {
  UInt32 key = 0;
  if (name[0] > 0) getkey(name, &key);
  return key;
}

// Sent only for objects of the current project, and only when a deliver routine is installed.
void sendobjectschanged(const objread& d) {
  if (d.location.project == mainglobals.current.project && xrtneventhooks.deliver != nullptr)
    xrtneventhooks.deliver(nullptr, kXrtnObjectsChanged, nullptr);
}

UInt32 cardcount(const objread& d) { return recordsof<windowobject>(d.location.windowrecord)->cards; }

// ---- names

short renameitem(objread& d, ConstStr255Param name) {
  checkerr(changevir(d.menu.file, d.menu.menustoreid));
  if (const short err = storename(&recordsof<menuitem>(d.menu.items)[d.index].text, name)) return err;
  rebuilditemmenus(d);
  return 0;
}

short renamemenu(objread& d, ConstStr255Param name) {
  checkerr(changevir(d.menu.file, d.menu.menustoreid));
  if (const short err = storename(&recordsof<menu>(d.menu.menu)->name, name)) return err;
  // The book entry carries a key made from the name, so it has to be rewritten with the name or
  // the two disagree. If the entry cannot be read, the rename still succeeds without it.
  bookentry entry{};
  if (getbook(d.menu.file, d.menu.book, d.menu.menunumber, &entry) == 0) {
    entry.namekey = keyof(name);
    putbook(d.menu.file, d.menu.book, d.menu.menunumber, &entry);
  }
  // Only a descriptor whose flag is 1 has the menu bar rebuilt and drawn again.
  if (d.flag == 1) {
    buildmenubar();
    drawmenubar();
  }
  return 0;
}

// An autoWidth button keeps its text's margins: its right edge follows the width of the name in
// its own font.
void fitnamewidth(const objread& d, ConstStr255Param oldname, ConstStr255Param name) {
  spot& s = namedspot(d);
  const bool fits = s.type == stylerectbutton || s.type == styleroundrectbutton || s.type == stylebevelbutton ||
                    s.type == kPopupMenuStyle;
  if (s.spotclass != classbutton || (s.flags & kAutoWidthFlag) == 0 || !fits) return;
  // StringWidth measures in the current port's font, so the port's settings are saved, replaced by
  // the button's own for the two measurements, and put back before mapspot. Without a port the
  // saved values are plain defaults.
  GrafPtr port = CurrentPort();
  const SInt16 font = port ? port->txFont : 0, size = port ? port->txSize : 0;
  const Style face = port ? port->txFace : Style(normal);
  TextFont(s.textfont);
  TextSize(s.textsize);
  TextFace(Style(textstyle(s)));
  Rect r = s.rect;
  // Only the difference in width is added, which keeps the margins: a right edge of 120 with a
  // name growing from 40 to 65 wide moves to 145.
  r.right = SInt16(r.right + StringWidth(name) - StringWidth(oldname));
  TextFont(font);
  TextSize(size);
  TextFace(face);
  // A much shorter name could bring the right edge to or past the left one; the button then stays
  // 4 wide.
  if (r.right <= r.left) r.right = SInt16(r.left + 4);
  mapspot(d.spotlist, d.spotindex, &r, 1);
}

// The open window that shows the card holding the descriptor's object, if any.
bool showsholder(const objread& d, wind* open) {
  if (haswind(d.location.project, d.location.windownumber, open) == 0 || open->window == nullptr) return false;
  // A background object counts as shown on whichever card is open, as long as that card has the
  // same background.
  return oncard(d) ? open->cardstoreid == SInt32(d.holderstoreid) : open->backstoreid == SInt32(d.holderstoreid);
}

short renamespot(objread& d, ConstStr255Param name) {
  // The old rectangle and the old name are taken before anything changes: the first is needed for
  // redrawing, the second for measuring, and neither can be recovered after the store.
  Rect before{};
  calcspot(d.spotlist, d.spotindex, &before);
  Str255 oldname{};
  if (namedspot(d).name != nullptr) handtostring(namedspot(d).name, oldname);
  checkerr(changevir(d.location.project, SInt32(d.holderstoreid)));
  spot& s = namedspot(d);
  // An empty name is kept as a null handle, not as a handle of length 0, so the old handle is
  // disposed and the field cleared.
  if (name[0] == 0) {
    if (s.name != nullptr) DisposeHandle(s.name);
    s.name = nullptr;
  } else if (const short err = storename(&s.name, name)) {
    return err;
  }
  fitnamewidth(d, oldname, name);
  // The spot is looked up afresh here and again below instead of through s, since a reference into
  // a handle's block goes stale when the block moves.
  const SInt16 style = namedspot(d).type;
  if ((style == styleradiobutton || style == stylebevelbutton || style == kPopupMenuStyle ||
       style == kPrimaryGroupStyle || style == kSecondaryGroupStyle) &&
      controlpropertyhooks.lowflush != nullptr) {
    controlpropertyhooks.lowflush(&d, 1);
  }
  wind open{};
  const spot& now = namedspot(d);
  // A hidden button still needs drawing when its window is set to show invisible objects.
  const bool shown = (now.flags & spotflagvisible) != 0 ||
                     (recordsof<windowobject>(d.location.windowrecord)->flags & windflagshowinvisible) != 0;
  if (now.spotclass == classbutton && shown && showsholder(d, &open)) {
    Rect after{};
    calcspot(d.spotlist, d.spotindex, &after);
    // The redrawn area covers both rectangles. If the right edge moves from 145 to 120, the strip
    // between them must be drawn again or the old edge would stay on the screen.
    UnionRect(&before, &after, &after);
    drawedit(&open, &after);
  }
  sendobjectschanged(d);
  return 0;
}

short renamecard(objread& d, ConstStr255Param name) {
  // The serial goes up before the store, so it has moved even when the rename fails with 37.
  ++mainglobals.changeserial;
  checkerr(changevir(d.location.project, d.location.cardstoreid));
  if (const short err = storename(&recordsof<card>(d.location.cardrecord)->name, name)) return err;
  // The window's card index holds its own key of the card's name, which must follow the name just
  // stored.
  cardentry entry{};
  if (getword(d.location.project, d.location.windowrecord, d.location.cardnumber, &entry) == 0) {
    entry.cardnamekey = keyof(name);
    putword(d.location.project, d.location.windowrecord, d.location.cardnumber, &entry);
  }
  return 0;
}

short renamebackground(objread& d, ConstStr255Param name) {
  ++mainglobals.changeserial;
  checkerr(changevir(d.location.project, d.location.backstoreid));
  if (const short err = storename(&recordsof<back>(d.location.backrecord)->name, name)) return err;
  const UInt32 key = keyof(name);
  // The background's name key is repeated in the index entry of each card that uses it, so the
  // whole index is walked and the entries of other backgrounds are skipped. The walk stops at the
  // first entry that cannot be read.
  for (SInt32 n = 1; n <= SInt32(cardcount(d)); ++n) {
    cardentry entry{};
    if (getword(d.location.project, d.location.windowrecord, n, &entry) != 0) break;
    if (entry.backstoreid != UInt32(d.location.backstoreid)) continue;
    entry.backnamekey = key;
    putword(d.location.project, d.location.windowrecord, n, &entry);
  }
  return 0;
}

short renamewindow(objread& d, ConstStr255Param name) {
  ++mainglobals.changeserial;
  windowobject* w = recordsof<windowobject>(d.location.windowrecord);
  // This has to be read before storename, which overwrites the old name; it is compared with the
  // new name at the end.
  const bool wasempty = w->name == nullptr || GetHandleSize(w->name) == 0;
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  if (const short err = storename(&w->name, name)) return err;
  bookentry entry{};
  if (getbook(d.location.project, d.location.windowbook, d.location.windownumber, &entry) == 0) {
    entry.namekey = keyof(name);
    putbook(d.location.project, d.location.windowbook, d.location.windownumber, &entry);
  }
  wind open{};
  // A window that is not open needs only the stored name and its book key; the rest concerns the
  // screen.
  if (haswind(d.location.project, d.location.windownumber, &open) == 0 || open.window == nullptr) return 0;
  SetWTitle(open.window, name);
  // A palette is redrawn whole only when its name goes from empty to not empty or back. Renaming
  // "Tools" to "Keys" sets just the title, while renaming it to empty text also invalidates the
  // port.
  if (recordsof<windowobject>(d.location.windowrecord)->style == kPaletteStyle && wasempty != (name[0] == 0)) {
    Rect whole{};
    GetWindowPortBounds(open.window, &whole);
    InvalWindowRect(open.window, &whole);
  }
  return 0;
}

// Kinds without a case are accepted and left unchanged, with 0 as the result; the project, the
// shared file and the program answer 65.
short rename(objread& d, ConstStr255Param name) {
  switch (d.kind) {
    case refitem: return renameitem(d, name);
    case refmenu: return renamemenu(d, name);
    case refspot: return renamespot(d, name);
    case refcard: return renamecard(d, name);
    case refbackground: return renamebackground(d, name);
    case refwindow: return renamewindow(d, name);
    case refproject:
    case refshared:
    case refprogram: return kErrReadOnly;
    default: return 0;
  }
}

// ---- ids

// The descriptor names what the current open-window entry shows.
bool currententry(const objread& d) {
  const wind& c = mainglobals.current;
  return c.project != nullptr && c.project == d.location.project && c.windowstoreid == d.location.windowstoreid &&
         c.cardstoreid == d.location.cardstoreid;
}

// Keeps the window's next id above any id set by hand: with a counter of 12, setting 20 raises it
// to 21, while setting 5 leaves it alone and the window's record unmarked.
void raisecounter(const objread& d, UInt32 id) {
  windowobject* w = recordsof<windowobject>(d.location.windowrecord);
  if (w->nextid > id) return;
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  w->nextid = id + 1;
}

// mainglobals.current is a copy of the window's entry, so a change to it must be put back with
// putwind while a window is there.
void writecurrent() {
  if (mainglobals.current.window != nullptr) putwind(mainglobals.current.window, &mainglobals.current);
}

// Card or background ids live in the window's card index: `which` picks the field.
short newindexid(const objread& d, UInt32 id, UInt32 cardentry::*which, UInt32 old, bool every) {
  // Works in two passes: the index is searched for the new id before anything is written, so a
  // refused id leaves every entry as it was. The object's own present id is found by that search
  // as well and is refused like any other.
  const SInt32 count = SInt32(cardcount(d));
  for (SInt32 n = 1; n <= count; ++n) {
    cardentry entry{};
    if (getword(d.location.project, d.location.windowrecord, n, &entry) != 0) break;
    if (entry.*which == id) return putresulttext(kResultIdInUse);
  }
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  for (SInt32 n = 1; n <= count; ++n) {
    cardentry entry{};
    if (getword(d.location.project, d.location.windowrecord, n, &entry) != 0) break;
    if (entry.*which != old) continue;
    entry.*which = id;
    putword(d.location.project, d.location.windowrecord, n, &entry);
    // A card id stands in one entry, so the loop ends there; a background id is repeated for each
    // card of that background, and every makes the loop replace them all.
    if (!every) break;
  }
  raisecounter(d, id);
  // The current window's entry keeps the card and background ids too, and would go on showing the
  // old id if it were not updated along with the index.
  if (currententry(d)) {
    (which == &cardentry::cardid ? mainglobals.current.cardid : mainglobals.current.backid) = id;
    writecurrent();
  }
  return 0;
}

short newspotid(const objread& d, UInt32 id) {
  const spot* spots = recordsof<spot>(d.spotlist);
  // Only the list that holds the spot is searched, so a card spot and a background spot may carry
  // the same id.
  for (long i = 0; i < countof<spot>(d.spotlist); ++i)
    if (spots[i].id == id) {
      sendobjectschanged(d);
      return putresulttext(kResultIdInUse);
    }
  checkerr(changevir(d.location.project, SInt32(d.holderstoreid)));
  namedspot(d).id = id;
  raisecounter(d, id);
  sendobjectschanged(d);
  return 0;
}

short changeid(objread& d, SInt32 id) {
  const bool settable = d.kind == refcard || d.kind == refbackground || d.kind == refspot;
  // The kind is tested before the range, so an object whose id cannot be set gives 65 whatever the
  // number.
  if (!settable) return kErrReadOnly;
  // The window's counter hands out id + 1 next: the largest id would leave it nothing to give.
  if (id < 1 || id == std::numeric_limits<SInt32>::max()) return kErrWrongKind;
  switch (d.kind) {
    case refcard: return newindexid(d, UInt32(id), &cardentry::cardid, d.location.cardid, false);
    case refbackground: return newindexid(d, UInt32(id), &cardentry::backid, d.location.backid, true);
    // Only a spot can reach this default, as the other kinds were turned away above.
    default: return newspotid(d, UInt32(id));
  }
}

}  // namespace

short propcase(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  // Looks one atom past the form word to choose the getter: in "the short id of", atom 0 is the,
  // atom 1 the form and atom 2 id. The getters then read the phrase again from its start.
  const long the = atoms[0].token == tkthe ? 1 : 0;
  switch (atoms[the + 1].token) {
    case tkname: return propname(context, atoms, source, variables, used, value);
    case tkid: return propid(context, atoms, source, variables, used, value);
    default: return kErrNoProperty;
  }
}

short propname(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  long at = atoms[0].token == tkthe ? 1 : 0;
  SInt16 form = styleabbreviated;
  // In "the long name of", at moves from 1 to 2, of is found at atom 3 and *used starts at 4, to
  // which readobject adds the length of the reference. Without a form word the name is
  // abbreviated.
  if (isform(atoms[at].token)) form = atoms[at++].token;
  if (atoms[at + 1].token != tkof) return kErrOfExpected;
  *used = at + 2;
  objread d{};
  if (const short err = readobject(context, atoms + at + 2, source, variables, used, &d)) return err;
  Handle text = NewHandle(0);
  short err = text != nullptr ? namebuild(d, form, text) : kErrNoMemory;
  // The descriptor is released before the error is looked at, so a failed build releases it as
  // well.
  writeobj(&d);
  if (err == 0) err = handtonewfred(text, value);
  if (text != nullptr) DisposeHandle(text);
  return err;
}

short propid(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  long at = atoms[0].token == tkthe ? 1 : 0;
  // 0 stands for no form word given; the default depends on the kind of object and is chosen only
  // once the reference has been read.
  SInt16 form = 0;
  if (isform(atoms[at].token)) form = atoms[at++].token;
  if (atoms[at].token != tkid) return kErrWrongKind;
  if (atoms[at + 1].token != tkof) return kErrOfExpected;
  *used = at + 2;
  objread d{};
  if (const short err = readobject(context, atoms + at + 2, source, variables, used, &d)) return err;
  // Spots and backgrounds give the short id when no form is named, other kinds the abbreviated
  // one.
  if (form == 0) form = d.kind == refspot || d.kind == refbackground ? styleshort : styleabbreviated;
  Handle text = idscratch();
  short err = text != nullptr ? idbuild(d, form, text) : kErrNoMemory;
  writeobj(&d);
  if (err == 0) err = handtonewfred(text, value);
  return err;
}

short setname(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  fred value{};
  if (const short err = setvaluestatement(context, atoms, source, variables, &d, &value)) return err;
  // The name is copied into a Str255, which holds at most 255 characters, so the value can be
  // disposed before the rename starts.
  Str255 name;
  fredtotext(&value, name);
  disposfred(&value);
  const short err = rename(d, name);
  // The descriptor is written back whether or not the rename succeeded.
  writeobj(&d);
  return err;
}

short setid(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  fred value{};
  long valueused = 0;
  short err = expression(context, atoms + used, source, variables, &valueused, &value);
  SInt32 id = 0;
  if (err == 0) {
    err = fredtolong(&value, &id);
    // Disposed only in this branch, where expression succeeded and filled the value; a failed
    // conversion still passes through here.
    disposfred(&value);
  }
  // Left-over words are checked before changeid runs, so a statement with extra words fails
  // without changing the id. The index adds both counts because valueused starts again from 0 at
  // the value.
  if (err == 0 && !statementends(atoms[used + valueused].token)) err = kErrWordsLeft;
  if (err == 0) err = changeid(d, id);
  writeobj(&d);
  return err;
}
