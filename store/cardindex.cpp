// Books and card indexes: lookup by position, insertion, page splitting and the card entry refresh.
#include "store/cardindex.h"

#include <cstring>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/screens.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "shell/shellroutes.h"
#include "store/duplicates.h"
#include "store/fatal.h"
#include "store/backtexts.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"

namespace {

constexpr Size kBookHeadBytes = 16;
constexpr Size kBookDirEntryBytes = 6;
constexpr Size kBookEntryBytes = 16;
constexpr Size kCardEntryBytes = 64;
constexpr Size kPageHeadBytes = 2;
constexpr SInt32 kRoomBeyondObjects = 20000;

// A page directory: the book head's big-endian one, or the window object's native one.
struct directory {
  Handle owner;
  bool book;
};

SInt16 pagecount(directory d) {
  return d.book ? getbe16s(*d.owner + 14) : recordsof<windowobject>(d.owner)->dircount;
}
UInt8* bookdirentry(directory d, SInt16 i) {
  return reinterpret_cast<UInt8*>(*d.owner) + kBookHeadBytes + i * kBookDirEntryBytes;
}
windowdirentry* windowdir(directory d, SInt16 i) {
  return reinterpret_cast<windowdirentry*>(*d.owner + sizeof(windowobject)) + i;
}
SInt32 pageentries(directory d, SInt16 i) {
  return d.book ? getbe16s(bookdirentry(d, i)) : windowdir(d, i)->cards;
}
void setpageentries(directory d, SInt16 i, SInt32 n) {
  if (d.book)
    putbe16(bookdirentry(d, i), UInt16(n));
  else
    windowdir(d, i)->cards = SInt16(n);
}
SInt32 pageid(directory d, SInt16 i) {
  return d.book ? getbe32s(bookdirentry(d, i) + 2) : SInt32(windowdir(d, i)->pageid);
}
Size entrybytes(directory d) { return d.book ? kBookEntryBytes : kCardEntryBytes; }
SInt16 pagekind(directory d) { return d.book ? kindbookpage : kindcardindex; }

// Inserts the directory entry {entries, id} before entry i.
void insertdirentry(directory d, SInt16 i, SInt32 entries, SInt32 id) {
  const SInt16 count = pagecount(d);
  const Size start = d.book ? kBookHeadBytes : Size(sizeof(windowobject));
  const Size width = d.book ? kBookDirEntryBytes : Size(sizeof(windowdirentry));
  SetHandleSize(d.owner, start + (count + 1) * width);
  checkerr(MemError());
  std::memmove(*d.owner + start + (i + 1) * width, *d.owner + start + i * width, size_t((count - i) * width));
  if (d.book) {
    putbe16(*d.owner + 14, UInt16(count + 1));
    putbe16(bookdirentry(d, i), UInt16(entries));
    putbe32(bookdirentry(d, i) + 2, UInt32(id));
  } else {
    recordsof<windowobject>(d.owner)->dircount = SInt16(count + 1);
    *windowdir(d, i) = windowdirentry{SInt16(entries), UInt32(id)};
  }
}

// Removes directory entry i.
void removedirentry(directory d, SInt16 i) {
  const SInt16 count = pagecount(d);
  const Size start = d.book ? kBookHeadBytes : Size(sizeof(windowobject));
  const Size width = d.book ? kBookDirEntryBytes : Size(sizeof(windowdirentry));
  std::memmove(*d.owner + start + i * width, *d.owner + start + (i + 1) * width, size_t((count - i - 1) * width));
  if (d.book)
    putbe16(*d.owner + 14, UInt16(count - 1));
  else
    recordsof<windowobject>(d.owner)->dircount = SInt16(count - 1);
  SetHandleSize(d.owner, start + (count - 1) * width);
}

// Finds entry n (from 1): its page and index there.
bool locate(directory d, SInt32 n, SInt16* page, SInt32* index) {
  if (n < 1) return false;
  SInt32 k = n - 1;
  for (SInt16 i = 0; i < pagecount(d); ++i) {
    if (k < pageentries(d, i)) {
      *page = i;
      *index = k;
      return true;
    }
    k -= pageentries(d, i);
  }
  return false;
}

// Where entry n lies: its page (fetched from the cache, to be handed back with putvir) and the
// entry's bytes; null for n out of range.
struct entryplace {
  SInt16 page = 0;
  SInt32 pageid = 0;
  Handle pagerecord = nullptr;
  UInt8* at = nullptr;
};
bool fetchentry(file* f, directory d, SInt32 n, entryplace* place) {
  SInt32 index = 0;
  if (!locate(d, n, &place->page, &index)) return false;
  place->pageid = pageid(d, place->page);
  checkerr(getvir(f, place->pageid, &place->pagerecord));
  place->at = reinterpret_cast<UInt8*>(*place->pagerecord) + kPageHeadBytes + index * entrybytes(d);
  return true;
}

// Copies entry n out of (or, when `write`, into) its page.
short accessentry(file* f, directory d, SInt32 n, UInt8* bytes, bool write) {
  entryplace place;
  if (!fetchentry(f, d, n, &place)) return 1;
  if (write) {
    std::memcpy(place.at, bytes, size_t(entrybytes(d)));
    checkerr(changevir(f, place.pageid));
  } else {
    std::memcpy(bytes, place.at, size_t(entrybytes(d)));
  }
  checkerr(putvir(f, place.pageid));
  return 0;
}

void encode(const bookentry& e, UInt8* b) {
  putbe32(b, e.storeid);
  putbe32(b + 4, e.id);
  putbe32(b + 8, e.namekey);
  putbe32(b + 12, e.type);
}
void decode(const UInt8* b, bookentry* e) { *e = {getbe32(b), getbe32(b + 4), getbe32(b + 8), getbe32(b + 12)}; }

void encode(const cardentry& e, UInt8* b) {
  const UInt32 words[8] = {e.cardstoreid, e.backstoreid, e.cardid, e.backid, e.cardnamekey, e.backnamekey, e.reserved, e.size};
  for (int i = 0; i < 8; ++i) putbe32(b + 4 * i, words[i]);
  std::memcpy(b + 32, e.signature.data(), e.signature.size());
}
void decode(const UInt8* b, cardentry* e) {
  *e = {getbe32(b), getbe32(b + 4), getbe32(b + 8), getbe32(b + 12), getbe32(b + 16), getbe32(b + 20),
        getbe32(b + 24), getbe32(b + 28), {}};
  std::memcpy(e->signature.data(), b + 32, e->signature.size());
}

template <class Entry>
short readentry(file* f, directory d, SInt32 n, Entry* entry) {
  UInt8 bytes[kCardEntryBytes];
  if (accessentry(f, d, n, bytes, false) != 0) return 1;
  decode(bytes, entry);
  return 0;
}

template <class Entry>
short writeentry(file* f, directory d, SInt32 n, const Entry* entry) {
  UInt8 bytes[kCardEntryBytes];
  encode(*entry, bytes);
  return accessentry(f, d, n, bytes, true);
}

// A page record holding only its kind and the given entries.
SInt32 addpage(file* f, directory d, const UInt8* entry) {
  Handle page = NewHandleClear(kPageHeadBytes + (entry != nullptr ? entrybytes(d) : 0));
  checkerr(page != nullptr ? OSErr(noErr) : MemError());
  putbe16(*page, UInt16(pagekind(d)));
  if (entry != nullptr) std::memcpy(*page + kPageHeadBytes, entry, size_t(entrybytes(d)));
  SInt32 id = 0;
  checkerr(addvir(f, &id, page));
  return id;
}

// Puts the entry at index k of page i (later entries move up) and counts it in the directory.
void insertinpage(file* f, directory d, SInt16 i, SInt32 k, const UInt8* entry) {
  const SInt32 id = pageid(d, i);
  Handle page = nullptr;
  checkerr(getvir(f, id, &page));
  const Size width = entrybytes(d);
  const Size oldsize = GetHandleSize(page);
  SetHandleSize(page, oldsize + width);
  checkerr(MemError());
  UInt8* at = reinterpret_cast<UInt8*>(*page) + kPageHeadBytes + k * width;
  std::memmove(at + width, at, size_t(oldsize - kPageHeadBytes - k * width));
  std::memcpy(at, entry, size_t(width));
  checkerr(changevir(f, id));
  checkerr(putvir(f, id));
  setpageentries(d, i, pageentries(d, i) + 1);
}

short insertentry(file* f, directory d, SInt32 position, const UInt8* entry) {
  SInt32 total = 0;
  for (SInt16 i = 0; i < pagecount(d); ++i) total += pageentries(d, i);
  if (position < 0 || position > total) return 1;
  if (pagecount(d) == 0) insertdirentry(d, 0, 0, addpage(f, d, nullptr));
  SInt16 i = 0;
  SInt32 p = position;
  while (p > pageentries(d, i)) p -= pageentries(d, i++);
  insertinpage(f, d, i, p, entry);
  return 0;
}

// Moves the last entry of page i out; the page shrinks.
void takelast(file* f, directory d, SInt16 i, UInt8* entry) {
  const SInt32 id = pageid(d, i);
  Handle page = nullptr;
  checkerr(getvir(f, id, &page));
  const Size width = entrybytes(d);
  const Size newsize = GetHandleSize(page) - width;
  std::memcpy(entry, *page + newsize, size_t(width));
  SetHandleSize(page, newsize);
  checkerr(changevir(f, id));
  checkerr(putvir(f, id));
  setpageentries(d, i, pageentries(d, i) - 1);
}

// Removes entry n (from 1) from its page; a page left empty goes with its directory entry.
short removeentry(file* f, directory d, SInt32 n) {
  entryplace place;
  if (!fetchentry(f, d, n, &place)) return 1;
  const Size width = entrybytes(d);
  const Size size = GetHandleSize(place.pagerecord);
  const Size after = size - (place.at - reinterpret_cast<UInt8*>(*place.pagerecord)) - width;
  std::memmove(place.at, place.at + width, size_t(after));
  SetHandleSize(place.pagerecord, size - width);
  checkerr(changevir(f, place.pageid));
  checkerr(putvir(f, place.pageid));
  setpageentries(d, place.page, pageentries(d, place.page) - 1);
  if (pageentries(d, place.page) == 0) {
    checkerr(deletevir(f, place.pageid));
    removedirentry(d, place.page);
  }
  return 0;
}

// Over the pages present when it starts: each over-full page gives up its last entry to a next
// page with room (and the walk ends) or to a new page inserted after it. `changed` runs after
// every change of the directory.
template <class Changed>
void rebalance(file* f, directory d, SInt32 limit, Changed changed) {
  UInt8 entry[kCardEntryBytes];
  for (SInt16 i = 0; i < pagecount(d);) {
    if (pageentries(d, i) <= limit) {
      ++i;
      continue;
    }
    takelast(f, d, i, entry);
    changed();
    if (i + 1 < pagecount(d) && pageentries(d, i + 1) < limit) {
      insertinpage(f, d, SInt16(i + 1), 0, entry);
      changed();
      return;
    }
    insertdirentry(d, SInt16(i + 1), 1, addpage(f, d, entry));
    changed();
    i = SInt16(i + 2);
  }
}

}  // namespace

UInt32 bookcount(Handle book) { return getbe32(*book + 2); }
UInt32 booknextid(Handle book) { return getbe32(*book + 6); }

Handle newbook() {
  Handle h = NewHandleClear(kBookHeadBytes);
  if (h == nullptr) return nullptr;
  putbe16(*h, UInt16(kindbook));
  putbe32(*h + 6, UInt32(kFirstUserId));
  return h;
}

SInt32 bookposition(file* f, Handle book, SInt32 storeid) {
  const SInt32 count = SInt32(bookcount(book));
  for (SInt32 n = 1; n <= count; ++n) {
    bookentry entry{};
    if (getbook(f, book, n, &entry) == 0 && SInt32(entry.storeid) == storeid) return n;
  }
  return 0;
}

short getbook(file* f, Handle book, SInt32 n, bookentry* entry) { return readentry(f, {book, true}, n, entry); }
short putbook(file* f, Handle book, SInt32 n, const bookentry* entry) { return writeentry(f, {book, true}, n, entry); }
void deleteobj(file* f, Handle book, SInt32 position) {
  if (removeentry(f, {book, true}, position + 1) == 0) putbe32(*book + 2, bookcount(book) - 1);
}
short removeword(file* f, Handle window, SInt32 windowstoreid, SInt32 n) {
  if (removeentry(f, {window, false}, n) != 0) return 1;
  --recordsof<windowobject>(window)->cards;
  checkerr(changevir(f, windowstoreid));
  return 0;
}
short getword(file* f, Handle window, SInt32 n, cardentry* entry) { return readentry(f, {window, false}, n, entry); }
short putword(file* f, Handle window, SInt32 n, const cardentry* entry) {
  return writeentry(f, {window, false}, n, entry);
}

short getcardwordusernum(file* f, Handle window, SInt32 n, UInt32* id) {
  cardentry e;
  if (getword(f, window, n, &e) != 0) return 1;
  *id = e.cardid;
  return 0;
}

short getbackwordusernum(file* f, Handle window, SInt32 n, UInt32* id) {
  cardentry e;
  if (getword(f, window, n, &e) != 0) return 1;
  *id = e.backid;
  return 0;
}

short addutil(file* f, Handle book, SInt32 position, const bookentry* entry) {
  UInt8 bytes[kBookEntryBytes];
  encode(*entry, bytes);
  return insertentry(f, {book, true}, position, bytes);
}

short sumutil(file* f, Handle window, SInt32 windowstoreid, SInt32 position, const cardentry* entry) {
  UInt8 bytes[kCardEntryBytes];
  encode(*entry, bytes);
  const short result = insertentry(f, {window, false}, position, bytes);
  if (result == 0) checkerr(changevir(f, windowstoreid));
  return result;
}

void bumprack(file* f, Handle book) {
  rebalance(f, {book, true}, kBookPageLimit, [] {});
}

void bumpage(file* f, Handle window, SInt32 windowstoreid) {
  rebalance(f, {window, false}, kCardPageLimit, [&] { checkerr(changevir(f, windowstoreid)); });
}

short newind(file* f, Handle windowsbook, SInt32 position) {
  ++mainglobals.changecount;
  Handle h = NewHandleClear(sizeof(windowobject));
  if (h == nullptr) return short(MemError());
  windowobject& w = *recordsof<windowobject>(h);
  w.kind = kindwindow;
  w.flags = 0x0000000F;
  w.nextid = kFirstUserId;
  const Rect screen = GetMainScreenBounds();
  const bool narrow = screen.right - screen.left < 1024;
  const SInt16 height = narrow ? 300 : 360;
  const SInt16 width = narrow ? 400 : 540;
  const SInt16 top = SInt16((screen.top + screen.bottom - height) / 2);
  const SInt16 left = SInt16((screen.left + screen.right - width) / 2);
  w.rect = Rect{top, left, SInt16(top + height), SInt16(left + width)};
  w.rect2 = Rect{120, 100, 300, 350};
  w.name = NewHandle(0);
  w.script = newscript(0);
  if (w.name == nullptr || w.script == nullptr) {
    dump(h);
    return short(memFullErr);
  }
  SInt32 storeid = 0;
  checkerr(addvir(f, &storeid, h));
  const UInt32 id = booknextid(windowsbook);
  putbe32(*windowsbook + 2, bookcount(windowsbook) + 1);
  putbe32(*windowsbook + 6, id + 1);
  const bookentry entry{UInt32(storeid), id, 0, 0};
  if (const short err = addutil(f, windowsbook, position, &entry); err != 0) return err;
  bumprack(f, windowsbook);
  checkerr(changevir(f, storewindows));
  return 0;
}

void updateword(wind* w) {
  if (w->cardrecord == nullptr || w->backrecord == nullptr) return;
  file* f = w->project;
  const UInt32 size = getsize(w->cardrecord) + getsize(w->backrecord);
  if (islocked(f)) {
    dropchanges(f);
    return;
  }
  // A full disk keeps the changes pending: they are written at a later write-back with room.
  if (nodiskspace(f, SInt32(size) + kRoomBeyondObjects)) return;
  SInt16 cardchanged = 0;
  SInt16 backchanged = 0;
  checkerr(testvir(f, w->cardstoreid, &cardchanged));
  checkerr(testvir(f, w->backstoreid, &backchanged));
  if (cardchanged == 0 && backchanged == 0) return;
  std::array<UInt8, 32> signature{};
  buildhash(signature.data(), recordsof<card>(w->cardrecord)->spots);
  buildhash(signature.data(), recordsof<back>(w->backrecord)->spots);
  cardentry entry{};
  if (getword(f, w->windowrecord, w->cardnumber, &entry) == 0) {
    entry.signature = signature;
    entry.size = size;
    putword(f, w->windowrecord, w->cardnumber, &entry);
  }
  card* c = recordsof<card>(w->cardrecord);
  if (c->backtexts == nullptr) c->backtexts = NewHandle(0);
  getbacktext(w->backspots, c->backtexts);
  checkerr(getbacktextextras(w->backspots, &recordsof<card>(w->cardrecord)->alts));
  checkerr(changevir(f, w->cardstoreid));
}

short bumpcard() {
  if (shellhooks.gotonextcard == nullptr) return 0;
  return shellhooks.gotonextcard(mainglobals.current.cardnumber);
}
