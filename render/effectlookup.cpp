// Finding visual effect descriptions: `tran` resources of the project's resource book, of the
// shared file and of the engine's own resource file.
//
// The resource book (store record 3, a book head block): the i16 page count 14 bytes in, then
// from byte 16 one 6-byte entry per page {i16 entry count, u32 store id of the page}. A page
// block holds from byte 2 its 16-byte entries {u32 store id of the resource object, u32
// resource id, u32 name key, four-character type}. Every count is checked against the block
// that holds it, since the book comes from the project file.
#include "render/visualeffects.h"

#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "shell/windowseams.h"
#include "store/objectcacheseams.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/namekeys.h"
#include "values/numberformat.h"
#include "values/strings.h"

namespace {

constexpr ResType kTran = fourcc("tran");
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

// The search among the engine's own resources (detached from their file).
Handle engineresource(ConstStr255Param name, SInt16 id, bool byname) {
  const short own = ApplicationResourceFile();
  if (own == -1) return nullptr;
  const short current = CurResFile();
  UseResFile(own);
  Handle found = byname ? Get1NamedResource(kTran, name) : Get1Resource(kTran, id);
  if (found) DetachResource(found);
  UseResFile(current);
  return found;
}

// A whole number with surrounding spaces: true and *n.
bool parsewholenumber(ConstStr255Param s, SInt32* n) {
  int first = 1, last = s[0];
  while (first <= last && s[first] == ' ') ++first;
  while (last >= first && s[last] == ' ') --last;
  if (first > last) return false;
  Str255 trimmed;
  trimmed[0] = UInt8(last - first + 1);
  BlockMove(s + first, trimmed + 1, trimmed[0]);
  return stringisnumber(trimmed) == 1 && stringtolong(trimmed, n) == 0;
}

}  // namespace

SInt16 lowgetrandata(file* project, ConstStr255Param name, UInt32 keyorid, Handle* data) {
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
      if (getbe32(entry + 12) != kTran) continue;
      if (getbe32(entry + (name ? 8 : 4)) != keyorid) continue;
      if (takeresource(project, getbe32(entry), name, data)) return 1;
    }
  }
  return 0;
}

SInt16 getran(ConstStr255Param name, Handle* description) {
  *description = nullptr;
  effectwindow window{};
  file* project = getcurrentcardwindow(&window) ? window.project : nullptr;
  SInt32 n = 0;
  const bool numeric = parsewholenumber(name, &n);
  UInt32 keyorid = UInt32(n);
  if (!numeric) getkey(name, &keyorid);
  const ConstStr255Param byname = numeric ? nullptr : name;
  for (file* f : {project, mainglobals.sharedfile})
    if (lowgetrandata(f, byname, keyorid, description)) return 0;
  *description = engineresource(name, SInt16(n), !numeric);
  return *description ? 0 : 1;
}
