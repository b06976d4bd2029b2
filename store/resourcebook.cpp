// Finding a resource in a project's resource book through the object cache.
#include "store/resourcebook.h"

#include <algorithm>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "values/namekeys.h"
#include "values/strings.h"

namespace {

// Searches a project's resource book, an object that lists pages, whose entries give the type, id,
// name key and store id of a resource. findinbook walks the pages in order and hands the entries
// to a callback until one is accepted; the other searches differ in that callback. Book, pages and
// resources come from the object cache through CachedObject, which holds them for a scope. lowrez
// and walkresources fetch the book themselves, while nametoindex and idtoindex expect the caller
// to hold it.
constexpr SInt32 kResourceBookId = 3;
constexpr long kBookPageCountAt = 14;
constexpr long kBookPagesAt = 16;
// A directory entry is a 16-bit entry count and a 32-bit page id, so page 2 is described at 16 + 2
// * 6 = 28.
constexpr long kBookPageEntrySize = 6;
constexpr long kPageEntriesAt = 2;
constexpr long kPageEntrySize = 16;

// A cached object for the length of a scope, released on every path.
class CachedObject {
 public:
  CachedObject(file* f, SInt32 id) : file_(f), id_(id) { fetched_ = getvir(f, id, &object_) == 0; }
  ~CachedObject() {
    if (fetched_) putvir(file_, id_);
  }
  // A copy would release the same object a second time.
  CachedObject(const CachedObject&) = delete;
  CachedObject& operator=(const CachedObject&) = delete;
  // The object when it was fetched, is of the kind and holds at least minsize bytes.
  Handle get(SInt16 kind, long minsize) const {
    // The handle is good while this CachedObject lives. An object of the wrong kind or size gives
    // null here but is still released by the destructor.
    return fetched_ && object_ && kindof(object_) == kind && GetHandleSize(object_) >= minsize ? object_ : nullptr;
  }

 private:
  file* file_;
  SInt32 id_;
  Handle object_ = nullptr;
  bool fetched_ = false;
};

// The resource object when its name matches (for a named search) and its data is acceptable.
bool takeresource(file* project, SInt32 storeid, ConstStr255Param name, Handle* data, bool (*accept)(Handle)) {
  CachedObject resource(project, storeid);
  Handle object = resource.get(kindresource, long(sizeof(res)));
  if (!object) return false;
  const res* record = reinterpret_cast<const res*>(*object);
  if (name) {
    Str255 own;
    handtostring(record->name, own);
    if (!myequalstring(own, name)) return false;
  }
  if (accept && !accept(record->data)) return false;
  // The caller gets a copy of its own, since the cached object is released on return. A resource
  // without data, or a failed copy, still counts as found and leaves *data null.
  if (data) {
    Handle copy = record->data;
    *data = copy && HandToHand(&copy) == 0 ? copy : nullptr;
  }
  return true;
}

}  // namespace

SInt32 findinbook(file* project, Handle book, const std::function<bool(SInt32 position, const bookentry&)>& match) {
  if (GetHandleSize(book) < kBookPagesAt) return -1;
  const SInt16 pages = getbe16s(*book + kBookPageCountAt);
  // Positions count by the page directory, as insertion and removal address entries.
  SInt32 first = 0;
  // The size test ends the walk at the last whole directory entry, even when the stored count
  // claims more pages.
  for (long p = 0; p < pages && kBookPagesAt + (p + 1) * kBookPageEntrySize <= GetHandleSize(book); ++p) {
    const char* pageentry = *book + kBookPagesAt + p * kBookPageEntrySize;
    const SInt16 entries = getbe16s(pageentry);
    CachedObject pageobject(project, SInt32(getbe32(pageentry + 2)));
    Handle page = pageobject.get(kindbookpage, kPageEntriesAt);
    for (long e = 0; page && e < entries && kPageEntriesAt + (e + 1) * kPageEntrySize <= GetHandleSize(page); ++e) {
      // The page may move while `match` fetches objects: read the entry's words first.
      const char* at = *page + kPageEntriesAt + e * kPageEntrySize;
      const bookentry entry{getbe32(at), getbe32(at + 4), getbe32(at + 8), getbe32(at + 12)};
      if (match(SInt32(first + e), entry)) return SInt32(first + e);
    }
    // Counted from the directory even when the page could not be read, so later positions do not
    // shift: after a page of 3 entries, entry 1 of the next is at position 4. A negative count
    // adds nothing.
    first += std::max<SInt16>(entries, 0);
  }
  return -1;
}

SInt32 nametoindex(file* project, Handle book, OSType type, ConstStr255Param name) {
  UInt32 key = 0;
  getkey(name, &key);
  return findinbook(project, book, [&](SInt32, const bookentry& entry) {
    // Comparing the keys first avoids fetching the name of most entries; the names are still
    // compared because different names can share a key.
    if (entry.type != type || entry.namekey != key) return false;
    Str255 own;
    return namevir(project, SInt32(entry.storeid), own) == noErr && myequalstring(own, name) != 0;
  });
}

SInt32 idtoindex(file* project, Handle book, OSType type, SInt32 number) {
  return findinbook(project, book,
                    [&](SInt32, const bookentry& entry) { return entry.type == type && SInt32(entry.id) == number; });
}

SInt16 lowrez(file* project, OSType type, ConstStr255Param name, UInt32 keyornumber, SInt32* id, Handle* data,
              bool (*accept)(Handle data)) {
  if (!project) return 0;
  CachedObject bookobject(project, kResourceBookId);
  Handle book = bookobject.get(kindbook, kBookPagesAt);
  if (!book) return 0;
  const SInt32 found = findinbook(project, book, [&](SInt32, const bookentry& entry) {
    // keyornumber is the name's key when a name is given, otherwise the resource number.
    if (entry.type != type || (name ? entry.namekey : entry.id) != keyornumber) return false;
    // A refused resource does not end the search, so a later entry with the same type and key can
    // still be taken.
    if (!takeresource(project, SInt32(entry.storeid), name, data, accept)) return false;
    *id = SInt32(entry.id);
    return true;
  });
  return found >= 0 ? 1 : 0;
}

SInt16 walkresources(file* project, OSType type,
                     const std::function<bool(SInt32 id, ConstStr255Param name, Handle data)>& visit) {
  if (!project) return 0;
  CachedObject bookobject(project, kResourceBookId);
  Handle book = bookobject.get(kindbook, kBookPagesAt);
  if (!book) return 0;
  const SInt32 found = findinbook(project, book, [&](SInt32, const bookentry& entry) {
    if (entry.type != type) return false;
    CachedObject resource(project, SInt32(entry.storeid));
    Handle object = resource.get(kindresource, long(sizeof(res)));
    if (!object) return false;
    const res* record = reinterpret_cast<const res*>(*object);
    Str255 name;
    handtostring(record->name, name);
    // The name and data belong to this call, and the cached object is released after it, so the
    // visitor must copy what it keeps. Returning true ends the walk and makes the result 1.
    return visit(SInt32(entry.id), name, record->data);
  });
  return found >= 0 ? 1 : 0;
}
