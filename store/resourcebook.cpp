// Finding a resource in a project's resource book through the object cache.
#include "store/resourcebook.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "values/strings.h"

namespace {

constexpr SInt32 kResourceBookId = 3;
constexpr long kBookPageCountAt = 14;
constexpr long kBookPagesAt = 16;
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
  CachedObject(const CachedObject&) = delete;
  CachedObject& operator=(const CachedObject&) = delete;
  // The object when it was fetched, is of the kind and holds at least minsize bytes.
  Handle get(SInt16 kind, long minsize) const {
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
  if (data) {
    Handle copy = record->data;
    *data = copy && HandToHand(&copy) == 0 ? copy : nullptr;
  }
  return true;
}

}  // namespace

SInt16 lowrez(file* project, OSType type, ConstStr255Param name, UInt32 keyornumber, SInt32* id, Handle* data,
              bool (*accept)(Handle data)) {
  if (!project) return 0;
  CachedObject bookobject(project, kResourceBookId);
  Handle book = bookobject.get(kindbook, kBookPagesAt);
  if (!book) return 0;
  const SInt16 pages = getbe16s(*book + kBookPageCountAt);
  for (long p = 0; p < pages && kBookPagesAt + (p + 1) * kBookPageEntrySize <= GetHandleSize(book); ++p) {
    const char* pageentry = *book + kBookPagesAt + p * kBookPageEntrySize;
    const SInt16 entries = getbe16s(pageentry);
    CachedObject pageobject(project, SInt32(getbe32(pageentry + 2)));
    Handle page = pageobject.get(kindbookpage, kPageEntriesAt);
    if (!page) continue;
    for (long e = 0; e < entries && kPageEntriesAt + (e + 1) * kPageEntrySize <= GetHandleSize(page); ++e) {
      // The page may move while the resource is fetched: read the entry's words first.
      const char* entry = *page + kPageEntriesAt + e * kPageEntrySize;
      const auto storeid = SInt32(getbe32(entry));
      const auto resourceid = SInt32(getbe32(entry + 4));
      if (getbe32(entry + 12) != type || getbe32(entry + (name ? 8 : 4)) != keyornumber) continue;
      if (takeresource(project, storeid, name, data, accept)) {
        *id = resourceid;
        return 1;
      }
    }
  }
  return 0;
}
