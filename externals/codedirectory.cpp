// Finding external code by name in a project's code directory and loaded list.
#include "externals/codedirectory.h"

#include <algorithm>
#include <string>

#include "externals/codelife.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "values/strings.h"

namespace {

// The pointer holds only as long as the handle's block stays in place; after a call that may move
// memory it must be fetched again.
template <typename Record>
Record* records(Handle list) {
  return reinterpret_cast<Record*>(*list);
}

// A library record from the project store: its resource's bytes made a loaded library. The
// resource is handed back on every path.
short preparefromstore(XCodeRecord* record, ConstStr255Param name) {
  Handle object = nullptr;
  if (checkerr(getvir(record->owner, SInt32(record->storeid), &object)) != 0) return 0;
  short prepared = 0;
  // Kind and size are both checked before the object is read as a res, since the store id may lead
  // to another kind of object or a shorter one.
  if (object != nullptr && kindof(object) == kindresource && GetHandleSize(object) >= Size(sizeof(res))) {
    Handle data = reinterpret_cast<res*>(*object)->data;
    const std::string cname(PascalView(name));
    if (data != nullptr &&
        preparelibrary(record, reinterpret_cast<const unsigned char*>(*data), std::size_t(GetHandleSize(data)),
                       cname.c_str()) == 0)
      prepared = 1;
  }
  checkerr(putvir(record->owner, SInt32(record->storeid)));
  return prepared;
}

bool namesmatch(file* project, const XCodeRecord& record, ConstStr255Param name) {
  Str255 own{};
  // The directory holds no names, so each comparison asks the project store; lowfind therefore
  // compares the keys first.
  checkerr(namevir(project, SInt32(record.storeid), own));
  return myequalstring(own, name) != 0;
}

}  // namespace

// Filters from cheap to dear: key and call type come from the record itself, and the name is read
// from the store only when both agree. The first full match decides the answer, even when that
// answer is 0.
short lowfind(ConstStr255Param name, UInt32 key, file* project, SInt8 calltype, XCodeRecord* out) {
  if (project == nullptr || project->codedir == nullptr || project->referenceonly != 0) return 0;
  // The stated count is capped by what the handle holds: a count of 5 with room for 3 records
  // examines 3.
  const long count = std::min<long>(project->codedircount, GetHandleSize(project->codedir) / long(sizeof(XCodeRecord)));
  for (long i = 0; i < count; ++i) {
    XCodeRecord* record = records<XCodeRecord>(project->codedir) + i;
    if (record->namekey != key || record->calltype != calltype || !namesmatch(project, *record, name)) continue;
    // PowerPC fragments shadow what follows them, but never run here.
    if (!islibrarykind(record->kind)) return 0;
    record = records<XCodeRecord>(project->codedir) + i;  // the name lookup may have moved the list
    // A record whose code is already set skips the store. When preparing fails the search ends,
    // and later records of the same name are not tried.
    if (record->code == nullptr && preparefromstore(record, name) == 0) return 0;
    *out = records<XCodeRecord>(project->codedir)[i];
    return 1;
  }
  return 0;
}

// Nothing is prepared here, unlike in lowfind: loaded records enter the list with their library
// open, and an entry without code or connection is passed over. The names lie in the list itself,
// so the store is not read. The caller gets a copy, which does not follow later changes to the
// entry.
short findloaded(ConstStr255Param name, UInt32 key, file* project, SInt8 calltype, XCodeRecord* out) {
  if (project == nullptr || project->loadedlist == nullptr) return 0;
  const long count =
      std::min<long>(project->loadedcount, GetHandleSize(project->loadedlist) / long(sizeof(XLoadedRecord)));
  for (long i = 0; i < count; ++i) {
    const XLoadedRecord& entry = records<XLoadedRecord>(project->loadedlist)[i];
    if (entry.record.namekey == key && entry.record.calltype == calltype && myequalstring(entry.name, name) &&
        entry.record.code != nullptr && entry.record.connection != 0) {
      *out = entry.record;
      return 1;
    }
  }
  return 0;
}

// The entry's bytes are copied, library handle included, so after success the list's copy is the
// one to release. On 37 the caller still has to release the library itself.
short appendloaded(file* project, const XLoadedRecord& entry) {
  if (project->loadedlist == nullptr) {
    project->loadedlist = NewHandle(0);
    project->loadedcount = 0;
    if (project->loadedlist == nullptr) return 37;
  }
  if (PtrAndHand(&entry, project->loadedlist, Size(sizeof entry)) != noErr) return 37;
  // Counted anew from the handle's size, which keeps the count in step with what the list really
  // holds.
  project->loadedcount = SInt16(GetHandleSize(project->loadedlist) / Size(sizeof(XLoadedRecord)));
  return 0;
}
