// Constructors of new cards, backgrounds, menus, spots and project records.
#include "store/newobjects.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "store/cardindex.h"
#include "store/duplicates.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/packedtext.h"
#include "store/storefile.h"
#include "values/namekeys.h"

namespace {

constexpr short kOutOfMemory = 37;
constexpr Rect kCardRect{44, 4, 337, 500};
constexpr Rect kMenuRect{60, 40, 256, 290};
constexpr Rect kProjectRect{60, 40, 256, 290};
constexpr SInt16 kBootScript = 1;
constexpr SInt16 kDefaultResources = 1000;
constexpr UInt32 kVisible = 1;

UInt32 namekeyof(file* f, SInt32 storeid) {
  Str255 name{};
  checkerr(namevir(f, storeid, name));
  UInt32 key = 0;
  // A nameless object gets key 0 without asking getkey.
  if (name[0] != 0) getkey(name, &key);
  return key;
}

// A detached copy of one of the application's resources, or an empty handle without it.
Handle resourcecopy(ResType type, SInt16 id) {
  Handle resource = GetResource(type, id);
  Handle copy = resource;
  // The copy is detached, so the new project record can own it while the resource stays with its
  // file. A missing resource gives an empty handle, not null.
  if (resource == nullptr || HandToHand(&copy) != noErr) return NewHandle(0);
  return copy;
}

// 'BOOT' 1 with the settings' script font, size and third setting, as newscript gives a script.
Handle projectscript() {
  Handle script = resourcecopy(fourcc("BOOT"), kBootScript);
  // The settings go into bytes 2 to 7, so a script shorter than 8 bytes, such as the empty handle
  // of a missing resource, is returned unpatched.
  if (script == nullptr || GetHandleSize(script) < 8) return script;
  putbe16(*script + 2, UInt16(settingsword(kSettingsScriptFont)));
  putbe16(*script + 4, UInt16(settingsword(kSettingsScriptSize)));
  putbe16(*script + 6, UInt16(settingsword(kSettingsScriptThird)));
  return script;
}

}  // namespace

short newcard(file* f, Handle window, SInt32 windowstoreid, SInt32 position, SInt32 backstoreid, UInt32 backid,
              Handle backtexts, Handle alts) {
  ++mainglobals.changecount;
  // The cleared block leaves every handle not yet made null, so dump can be given a half-built
  // record.
  Handle h = NewHandleClear(sizeof(card));
  if (h == nullptr) return kOutOfMemory;
  card& c = *recordsof<card>(h);
  c.kind = kindcard;
  c.rect = kCardRect;
  c.name = NewHandle(0);
  c.script = newscript(0);
  c.spots = NewHandle(0);
  if (c.name == nullptr || c.script == nullptr || c.spots == nullptr) {
    dump(h);
    return kOutOfMemory;
  }
  // Attached only after the last memory check, so the dump above never meets the caller's handles.
  c.backtexts = backtexts;
  c.alts = alts;
  SInt32 cardstoreid = 0;
  checkerr(addvir(f, &cardstoreid, h));
  windowobject& w = *recordsof<windowobject>(window);
  ++w.cards;
  // Cards and backgrounds draw ids from the same window counter: with nextid at 12, newback gives
  // its background 12, the card made next gets 13, and 14 is left for the next object.
  const UInt32 cardid = w.nextid++;
  checkerr(changevir(f, windowstoreid));
  // The entry repeats the background's store id, id and name key beside the card's own ids. The
  // key is read back through the store, so the background must already have been added.
  const cardentry entry{UInt32(cardstoreid), UInt32(backstoreid), cardid, backid, 0, namekeyof(f, backstoreid), 0, 0, {}};
  if (const short error = sumutil(f, window, windowstoreid, position, &entry)) return error;
  bumpage(f, window, windowstoreid);
  return 0;
}

short newback(file* f, Handle window, SInt32 windowstoreid, SInt32 position) {
  ++mainglobals.changecount;
  Handle h = NewHandleClear(sizeof(back));
  if (h == nullptr) return kOutOfMemory;
  back& b = *recordsof<back>(h);
  const Rect& frame = recordsof<windowobject>(window)->rect;
  b.kind = kindbackground;
  // The size comes from the window's rectangle, not from kCardRect: a window of {40, 10, 340, 510}
  // gives a height of 300 and a width of 500.
  b.cardheight = SInt16(frame.bottom - frame.top);
  b.cardwidth = SInt16(frame.right - frame.left);
  b.name = NewHandle(0);
  b.script = newscript(0);
  b.spots = NewHandle(0);
  Handle backtexts = NewHandle(0);
  if (b.name == nullptr || b.script == nullptr || b.spots == nullptr || backtexts == nullptr) {
    // This handle is not part of the background record, so dump would not reach it; it is meant
    // for the first card, which takes it over in newcard.
    DisposeHandle(backtexts);
    dump(h);
    return kOutOfMemory;
  }
  SInt32 backstoreid = 0;
  checkerr(addvir(f, &backstoreid, h));
  windowobject& w = *recordsof<windowobject>(window);
  ++w.backgrounds;
  const UInt32 backid = w.nextid++;
  checkerr(changevir(f, windowstoreid));
  // Comes last because the card's entry needs the background's store id and id. newcard raises
  // changecount again, so one new background counts as two changes.
  return newcard(f, window, windowstoreid, position, backstoreid, backid, backtexts, nullptr);
}

short newmenu(file* f, ConstStr255Param name) {
  Handle h = NewHandleClear(sizeof(menu));
  if (h == nullptr) return kOutOfMemory;
  menu& m = *recordsof<menu>(h);
  m.kind = kindmenu;
  m.rect = kMenuRect;
  m.script = newscript(0);
  m.items = NewHandle(0);
  // The name is copied last in the chain; if an earlier allocation failed, m.name is still null
  // from the cleared block when dump runs.
  if (m.script == nullptr || m.items == nullptr || PtrToHand(name + 1, &m.name, name[0]) != noErr) {
    dump(h);
    return kOutOfMemory;
  }
  SInt32 storeid = 0;
  checkerr(addvir(f, &storeid, h));
  Handle book = nullptr;
  checkerr(getvir(f, storemenus, &book));
  checkerr(changevir(f, storemenus));
  // The old count doubles as the place to insert after: with 2 menus and next id 5, the header
  // becomes 3 and 6, and the entry gets id 5 after the second.
  const UInt32 position = bookcount(book);
  const UInt32 id = booknextid(book);
  putbe32(*book + 2, position + 1);
  putbe32(*book + 6, id + 1);
  UInt32 key = 0;
  if (name[0] != 0) getkey(name, &key);
  // The last field, where addres puts a resource type, is 0 for a menu.
  const bookentry entry{UInt32(storeid), id, key, 0};
  const short error = addutil(f, book, SInt32(position), &entry);
  if (error == 0) bumprack(f, book);
  // Runs even when addutil failed, to balance the getvir above.
  checkerr(putvir(f, storemenus));
  checkerr(flushstar(f));
  return error;
}

OSErr newprojectrecords(file* f) {
  Handle h = NewHandleClear(sizeof(project));
  if (h == nullptr) return memFullErr;
  project& p = *recordsof<project>(h);
  p.kind = kindproject;
  p.rect = kProjectRect;
  p.script = projectscript();
  p.patterns = resourcecopy(fourcc("PAT#"), kDefaultResources);
  p.brushes = resourcecopy(fourcc("BRUS"), kDefaultResources);
  SInt32 id = 0;
  if (const OSErr error = addvir(f, &id, h)) return error;
  // Other code fetches these records by fixed number, so each must receive exactly the id
  // expected. That holds only when the store starts empty and the records are added in this order,
  // the project first and then the books from storewindows to storespare.
  if (id != storeproject) return kObjectError;
  for (SInt32 book = storewindows; book <= storespare; ++book) {
    Handle head = newbook();
    if (head == nullptr) return memFullErr;
    if (const OSErr error = addvir(f, &id, head)) return error;
    if (id != book) return kObjectError;
  }
  f->dirty = 1;
  return flushstar(f);
}

short makespot(newspotkind kind, UInt32 id, short invisible, spot* s) {
  *s = spot{};
  defaultspot(*s);
  s->id = id;
  switch (kind) {
    case newbutton:
      s->type = 201;
      s->spotclass = classbutton;
      s->rect = Rect{0, 0, 20, 80};
      // The kind's bit is added to the flags defaultspot set; assigning it would lose them, the
      // visible bit included.
      s->flags |= 0x08000000;
      s->script = newscript(1);
      if (s->script == nullptr) return kOutOfMemory;
      s->textfont = 0;
      s->textsize = 12;
      s->word74 = 0;
      s->word76 = 1;
      s->word78 = 0;
      break;
    case newfield:
      s->type = styletextfield;
      s->spotclass = classfield;
      s->rect = Rect{0, 0, 100, 150};
      s->flags |= 0x00100000;
      s->data = NewHandle(0);
      if (s->data == nullptr || emptypackedtext(s->data) != noErr) {
        // The slot is cleared after disposal so that a caller cleaning up the failed spot does not
        // find a dead handle.
        DisposeHandle(s->data);
        s->data = nullptr;
        return kOutOfMemory;
      }
      s->textsize = 0;  // the scroll state
      s->word74 = 0;
      break;
    case newgraphic:
      s->type = 100;
      s->spotclass = classgraphic;
      s->rect = Rect{0, 0, 100, 150};
      s->flags |= 0x08000000;
      s->word54 = 0;
      s->textfont = 15;
      s->textsize = 15;
      break;
  }
  // Done after the switch so it covers all three kinds. Zero for invisible leaves the bit as
  // defaultspot set it.
  if (invisible) s->flags &= ~kVisible;
  return 0;
}
