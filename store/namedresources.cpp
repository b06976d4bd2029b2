// Adding and deleting a project's named resources.
#include "store/namedresources.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/resourcebook.h"
#include "store/storefile.h"
#include "values/namekeys.h"

namespace {

// Room the store needs beyond the records themselves before anything is added.
constexpr SInt32 kSpareRecords = 20;
constexpr SInt32 kSpareBytes = 30000;

bool canstore(file* project, Size bytes) {
  // nomemory mostly just counts requests, so a pass here does not promise the memory; newresource
  // still tests each allocation.
  if (nomemory(3 * bytes) != 0 || islocked(project) != 0) return false;
  SInt32 needed = 0;
  checkerr(totalstar(project, kSpareRecords, &needed));
  return nodiskspace(project, needed + kSpareBytes) == 0;
}

// A resource object {kind 6, 0, name, data} holding copies; null when memory ran out.
Handle newresource(ConstStr255Param name, Handle data) {
  res record{};
  record.kind = kindresource;
  // HandToHand replaces the handle it is given with the copy's, so it works on a local and the
  // caller's data handle is left alone.
  Handle copy = data;
  if (PtrToHand(name + 1, &record.name, name[0]) != noErr) return nullptr;
  if (HandToHand(&copy) != noErr) {
    DisposeHandle(record.name);
    return nullptr;
  }
  record.data = copy;
  Handle object = nullptr;
  if (PtrToHand(&record, &object, Size(sizeof record)) != noErr) {
    // Until the record itself is in a handle, nothing else refers to the two copies, so each
    // failure path must dispose of those made so far.
    DisposeHandle(record.name);
    DisposeHandle(record.data);
    return nullptr;
  }
  return object;
}

}  // namespace

SInt32 addres(OSType type, ConstStr255Param name, Handle data, file* project) {
  if (data == nullptr || !canstore(project, GetHandleSize(data))) return 0;
  Handle object = newresource(name, data);
  if (object == nullptr) return 0;
  SInt32 storeid = 0;
  checkerr(addvir(project, &storeid, object));
  Handle book = nullptr;
  checkerr(getvir(project, storeresources, &book));
  // Both are read before the header moves on: with 3 entries and next number 8, the header becomes
  // 4 and 9, while the new entry is number 8 and goes in after the third.
  const UInt32 count = bookcount(book);
  const UInt32 number = booknextid(book);
  putbe32(*book + 2, count + 1);
  putbe32(*book + 6, number + 1);
  UInt32 key = 0;
  getkey(name, &key);
  const bookentry entry{UInt32(storeid), number, key, type};
  checkerr(addutil(project, book, SInt32(count), &entry));
  bumprack(project, book);
  checkerr(changevir(project, storeresources));
  checkerr(putvir(project, storeresources));
  checkerr(flushstar(project));
  return SInt32(number);
}

OSErr delresat(file* project, Handle book, SInt32 position) {
  bookentry entry{};
  // getbook counts entries from 1, position from 0. An entry that can't be read stops the deletion
  // before the store is touched.
  if (getbook(project, book, position + 1, &entry) != 0) return paramErr;
  if (const OSErr err = deletevir(project, SInt32(entry.storeid)); err != noErr) return err;
  deleteobj(project, book, position);
  checkerr(changevir(project, storeresources));
  return noErr;
}

void delres(OSType type, ConstStr255Param name, file* project) {
  Handle book = nullptr;
  checkerr(getvir(project, storeresources, &book));
  const SInt32 position = nametoindex(project, book, type, name);
  // A negative position means no match. A refused deletion is not reported; the book's use is
  // given back either way, and only a real deletion is flushed.
  const bool deleted = position >= 0 && delresat(project, book, position) == noErr;
  checkerr(putvir(project, storeresources));
  if (deleted) checkerr(flushstar(project));
}
