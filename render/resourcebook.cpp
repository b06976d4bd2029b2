// The resource book of a project: finding a resource by type and id or name key.
//
// The resource book (store record 3, a book head block): the i16 page count 14 bytes in, then
// from byte 16 one 6-byte entry per page {i16 entry count, u32 store id of the page}. A page
// block holds from byte 2 its 16-byte entries {u32 store id of the resource object, u32
// resource id, u32 name key, four-character type}. Every count is checked against the block
// that holds it, since the book comes from the project file.
#include "render/resourcebook.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/objectcacheseams.h"
#include "store/objectrecords.h"
#include "values/strings.h"

namespace {

constexpr UInt32 kResourceBookId = 3;
constexpr long kBookPagesAt = 16;
constexpr long kBookPageEntrySize = 6;
constexpr long kPageEntriesAt = 2;
constexpr long kPageEntrySize = 16;

// A cached object for the length of a scope, released on every path.
class CachedObject {
 public:
  CachedObject(file* f, UInt32 id) : file_(f), id_(id) { fetched_ = getvir(f, id, &object_) == 0 && object_; }
  ~CachedObject() {
    if (fetched_) putvir(file_, id_);
  }
  CachedObject(const CachedObject&) = delete;
  CachedObject& operator=(const CachedObject&) = delete;
  // The object when it was fetched, is of the kind and holds at least minsize bytes.
  Handle get(SInt16 kind, long minsize) const {
    return fetched_ && kindof(object_) == kind && GetHandleSize(object_) >= minsize ? object_ : nullptr;
  }

 private:
  file* file_;
  UInt32 id_;
  Handle object_ = nullptr;
  bool fetched_ = false;
};

// The resource object's data copied into a new handle when its name matches (for a named search).
bool takeresource(file* project, UInt32 storeid, ConstStr255Param name, Handle* data) {
  CachedObject resource(project, storeid);
  Handle object = resource.get(kindresource, long(sizeof(res)));
  if (!object) return false;
  const res* record = reinterpret_cast<const res*>(*object);
  if (name) {
    Str255 own;
    handtostring(record->name, own);
    if (!myequalstring(own, name)) return false;
  }
  Handle copy = record->data;
  if (!copy || HandToHand(&copy) != 0) return false;
  *data = copy;
  return true;
}

}  // namespace

SInt16 findbookresource(file* project, ResType type, ConstStr255Param name, UInt32 keyorid, Handle* data) {
  if (!project) return 0;
  CachedObject bookobject(project, kResourceBookId);
  Handle book = bookobject.get(kindbook, kBookPagesAt);
  if (!book) return 0;
  const SInt16 pages = getbe16s(*book + 14);
  for (long p = 0; p < pages && kBookPagesAt + (p + 1) * kBookPageEntrySize <= GetHandleSize(book); ++p) {
    const char* pageentry = *book + kBookPagesAt + p * kBookPageEntrySize;
    const SInt16 entries = getbe16s(pageentry);
    CachedObject pageobject(project, getbe32(pageentry + 2));
    Handle page = pageobject.get(kindbookpage, kPageEntriesAt);
    if (!page) continue;
    for (long e = 0; e < entries && kPageEntriesAt + (e + 1) * kPageEntrySize <= GetHandleSize(page); ++e) {
      const char* entry = *page + kPageEntriesAt + e * kPageEntrySize;
      if (getbe32(entry + 12) != type) continue;
      if (getbe32(entry + (name ? 8 : 4)) != keyorid) continue;
      if (takeresource(project, getbe32(entry), name, data)) return 1;
    }
  }
  return 0;
}
