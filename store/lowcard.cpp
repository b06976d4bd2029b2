// Filling a descriptor's location from a card phrase and its menu location from a menu phrase.
#include "platform/core/draw/colortable.h"
#include "platform/core/memory.h"
#include "render/colourtables.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"
#include "store/backtexts.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/storefile.h"

namespace {

constexpr short kNoCard = 51;

short fetch(file* f, SInt32 id, Handle* object) { return referencestoreerror(f, getvir(f, id, object)); }
void release(file* f, SInt32 id) { checkerr(putvir(f, id)); }

// The records of a closed window: project record, window book and window; on a failure what was
// fetched goes back.
short fetchwindow(file* f, SInt32 windownumber, wind* w) {
  *w = wind{};
  w->project = f;
  w->windownumber = windownumber;
  if (const short err = fetch(f, storeproject, &w->projectrecord); err != 0) return err;
  if (const short err = fetch(f, storewindows, &w->windowbook); err != 0) {
    release(f, storeproject);
    return err;
  }
  bookentry entry{};
  getbook(f, w->windowbook, windownumber, &entry);
  w->windowstoreid = SInt32(entry.storeid);
  w->windowid = entry.id;
  if (const short err = fetch(f, w->windowstoreid, &w->windowrecord); err != 0) {
    release(f, storewindows);
    release(f, storeproject);
    return err;
  }
  return 0;
}

void releasewindow(wind* w) {
  release(w->project, w->windowstoreid);
  release(w->project, storewindows);
  release(w->project, storeproject);
}

// The card and background records of the location's card, with the card's background-field texts
// made the live ones; on a failure what was fetched goes back.
short fetchcard(wind* w, const cardentry& entry) {
  w->cardstoreid = SInt32(entry.cardstoreid);
  w->cardid = entry.cardid;
  if (const short err = fetch(w->project, w->cardstoreid, &w->cardrecord); err != 0) return err;
  w->cardspots = recordsof<card>(w->cardrecord)->spots;
  w->backstoreid = SInt32(entry.backstoreid);
  w->backid = entry.backid;
  if (const short err = fetch(w->project, w->backstoreid, &w->backrecord); err != 0) {
    release(w->project, w->cardstoreid);
    return err;
  }
  w->backspots = recordsof<back>(w->backrecord)->spots;
  w->cardclut = w->backclut = nullptr;  // the location's own copies, never an open window's
  if (mainglobals.colourdrawing != 0) {
    // The tables the records name, as a shown card takes them.
    getclut(w->project, SInt32(recordsof<card>(w->cardrecord)->word16), reinterpret_cast<CTabHandle*>(&w->cardclut));
    getclut(w->project, SInt32(recordsof<back>(w->backrecord)->word16), reinterpret_cast<CTabHandle*>(&w->backclut));
  }
  card* c = recordsof<card>(w->cardrecord);
  putbacktext(w->backspots, c->backtexts);
  putbacktextextras(w->backspots, c->alts);
  w->tool = toolbrowse;
  w->editingbackground = 0;
  w->window = nullptr;
  w->vscroll = nullptr;
  w->hscroll = nullptr;
  return 0;
}

}  // namespace

short lowcard(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor,
              SInt16 first) {
  form reference{};
  long used = 0;
  if (const short err = buildform(context, atoms, text, variables, &used, &reference, first); err != 0) return err;
  *count = used;
  file* f = nullptr;
  SInt32 cardnumber = 0, windownumber = 0;
  const short err = formtonums(&reference, &f, &cardnumber, &windownumber, 0);
  disposeform(&reference);
  if (err != 0) return err;
  wind open{};
  wind location{};
  cardentry entry{};
  if (haswind(f, windownumber, &open) != 0) {
    if (open.cardnumber == cardnumber || cardnumber == kThisNumber) {
      if (descriptor != nullptr) descriptor->location = open;
      return 0;
    }
    location = open;
    location.cardnumber = cardnumber;
    getword(f, location.windowrecord, cardnumber, &entry);
    if (descriptor == nullptr) return 0;
    if (nomemory(Size(3) * entry.size) != 0) return 37;
    card* shown = recordsof<card>(open.cardrecord);
    if (shown->backtexts == nullptr) shown->backtexts = NewHandle(0);
    getbacktext(open.backspots, shown->backtexts);
    getbacktextextras(open.backspots, &shown->alts);
  } else {
    if (cardnumber == kThisNumber) {
      dumpreferenceproject(f);
      return kNoCard;
    }
    if (const short fetched = fetchwindow(f, windownumber, &location); fetched != 0) {
      dumpreferenceproject(f);
      return fetched;
    }
    location.cardnumber = cardnumber;
    getword(f, location.windowrecord, cardnumber, &entry);
    const bool short_of_memory = nomemory(Size(3) * entry.size) != 0;
    if (short_of_memory || descriptor == nullptr) {
      releasewindow(&location);
      dumpreferenceproject(f);
      return short_of_memory ? 37 : 0;
    }
  }
  if (const short fetched = fetchcard(&location, entry); fetched != 0) {
    if (haswind(f, windownumber, &open) == 0) releasewindow(&location);
    dumpreferenceproject(f);
    return fetched;
  }
  descriptor->location = location;
  return 0;
}

// Releases what a location holds: the card and background, and the window's records when the
// window is not open; the shown card's texts go back into an open window's background.
void releaselocation(wind* location) {
  file* f = location->project;
  wind open{};
  const bool isopen = haswind(f, location->windownumber, &open) != 0;
  if (isopen && open.cardnumber == location->cardnumber) return;
  updateword(location);
  release(f, location->cardstoreid);
  release(f, location->backstoreid);
  for (Handle* table : {&location->cardclut, &location->backclut}) {
    if (*table != nullptr) DisposeCTable(reinterpret_cast<CTabHandle>(*table));
    *table = nullptr;
  }
  if (isopen) {
    checkerr(flushstar(f));
    card* shown = recordsof<card>(open.cardrecord);
    putbacktext(open.backspots, shown->backtexts);
    putbacktextextras(open.backspots, shown->alts);
    return;
  }
  releasewindow(location);
  checkerr(flushstar(f));
  dumpreferenceproject(f);
}

short lowmenu(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor,
              SInt16 first) {
  tray reference{};
  long used = 0;
  if (const short err = buildtray(context, atoms, text, variables, &used, &reference, first); err != 0) return err;
  *count = used;
  file* f = nullptr;
  SInt32 menunumber = 0;
  const short err = traytonums(&reference, &f, &menunumber);
  disposetray(&reference);
  if (err != 0) return err;
  SInt32 line = 0;
  if (hasmenu(f, menunumber, &descriptor->menu, &line) != 0) {
    descriptor->flag = 1;
    return 0;
  }
  menuline& m = descriptor->menu;
  m = menuline{};
  m.file = f;
  m.menunumber = menunumber;
  short fetched = fetch(f, storemenus, &m.book);
  bookentry entry{};
  if (fetched == 0) {
    getbook(f, m.book, menunumber, &entry);
    m.menustoreid = SInt32(entry.storeid);
    m.menuid = SInt32(entry.id);
    fetched = fetch(f, m.menustoreid, &m.menu);
    if (fetched != 0) release(f, storemenus);
  }
  if (fetched != 0) {
    m = menuline{};
    dumpreferenceproject(f);
    return fetched;
  }
  m.items = recordsof<menu>(m.menu)->items;
  descriptor->flag = 0;
  return 0;
}

void releasemenu(objread* descriptor) {
  menuline& m = descriptor->menu;
  // A descriptor read from a line holds nothing; one that fetched gives its uses back even when
  // its menu has been inserted since (the new line took uses of its own).
  if (descriptor->flag != 0 || m.file == nullptr) return;
  if (islocked(m.file)) dropchanges(m.file);
  release(m.file, m.menustoreid);
  release(m.file, storemenus);
  checkerr(flushstar(m.file));
  dumpreferenceproject(m.file);
}
