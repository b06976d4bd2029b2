// The object cache: the vir table of each open project, fetch and hand-back, write-back, eviction.
#include "store/objectcache.h"

#include <algorithm>
#include <cstring>

#include "dialogs/message.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/volumes.h"
#include "system/volumelist.h"
#include "platform/core/memory.h"
#include "platform/gui/paramtext.h"
#include "shell/globals.h"
#include "system/osa.h"
#include "store/fatal.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/projectroutes.h"
#include "store/storefile.h"

// Keeps unpacked store objects in one table per open project, a handle of vir entries hanging off
// the file record. A fetch finds the entry or reads and unpacks the record; a hand-back lowers the
// use count and, for a changed object, packs and writes it. An entry that is unused yet still
// changed is pending: eviction passes over it until a later write-back finds room. Entries live in
// a resizable block, so a pointer to one must not be used after the table grows or shrinks. The
// hooks in projecthooks are optional and tested for null before each call.
projectroutes projecthooks{};

namespace {

constexpr Size kPackBufferStart = 10000;
constexpr short kDiskFullMessage = 11;
constexpr short kMessageList = 1000;

// The cache clock behind the stamps; the global serial counter moves with it.
UInt64 cacheclock = 0;

// Counts up before returning, so a larger stamp means a more recent fetch, which is the order
// cleanold compares.
UInt64 nextstamp() {
  ++mainglobals.serialclock;
  return ++cacheclock;
}

vir* findvir(file* f, SInt32 id) {
  vir* entries = virentries(f);
  for (SInt32 i = 0; i < f->cachecount; ++i)
    if (entries[i].id == id) return &entries[i];
  return nullptr;
}

// The common guard of the operations on a cached object: 104, 102 or 0 with *entry set.
OSErr cachedentry(file* f, SInt32 id, vir** entry) {
  if (f == nullptr) return kNoProject;
  // An empty table returns before the search, leaving *entry as the caller set it.
  if (f->cachecount == 0 || (*entry = findvir(f, id)) == nullptr) return kNotCached;
  return noErr;
}

// Closes the gap and keeps the order: with 5 entries and index 1, the 3 behind it move down. Only
// the entry goes, so its object must be disposed of or handed on first. The next entry now has the
// removed one's index, which matters to loops that remove as they go.
void removeentry(file* f, vir* entry) {
  vir* entries = virentries(f);
  const SInt32 index = SInt32(entry - entries);
  std::memmove(entries + index, entries + index + 1, size_t(f->cachecount - index - 1) * sizeof(vir));
  --f->cachecount;
  SetHandleSize(f->cache, Size(f->cachecount) * Size(sizeof(vir)));
}

// Evicting an unused object: its disposal cannot fail without the program ending.
void evict(file* f, vir* entry) {
  // The object goes first, because removeentry overwrites the entry that holds its handle.
  checkerr(dump(entry->object));
  removeentry(f, entry);
}

// Packs the object into a new buffer and writes it as the record's data.
OSErr writeback(file* f, vir* entry) {
  Handle packed = NewHandle(kPackBufferStart);
  if (packed == nullptr) return MemError();
  // Packs into a separate buffer, so the cached object stays unpacked and usable by those who hold
  // it. The changed flag is left to the callers, who clear it only on success.
  if (fast(entry->object, packed) != noErr) {
    DisposeHandle(packed);
    return kObjectError;
  }
  const OSErr err = savestar(f, entry->id, packed);
  DisposeHandle(packed);
  if (err == noErr) f->dirty = 1;
  return err;
}

// An unused object still changed: its write-back waits for room on the volume.
bool pending(const vir& e) { return e.usecount == 0 && e.changed != 0; }

// Writes the objects whose write-back waited for room.
OSErr writepending(file* f) {
  // Stops at the first failure; the entries not yet written stay pending for another attempt.
  for (SInt32 i = 0; i < f->cachecount; ++i) {
    vir& e = virentries(f)[i];
    if (!pending(e)) continue;
    if (const OSErr err = writeback(f, &e); err != noErr) return err;
    e.changed = 0;
  }
  return noErr;
}

// Reads and unpacks the record into a new handle.
OSErr readobject(file* f, SInt32 id, Handle* object) {
  Handle h = NewHandle(0);
  if (h == nullptr) return MemError();
  if (const OSErr err = getstar(f, id, h); err != noErr) {
    DisposeHandle(h);
    return err;
  }
  if (unpack(h) != noErr) {
    DisposeHandle(h);
    return kObjectError;
  }
  *object = h;
  return noErr;
}

// The name sits at a different place in each record type, hence the switch on kind. The handle
// returned still belongs to the object and must not be disposed of.
Handle namehandle(Handle object) {
  switch (kindof(object)) {
    case kindwindow: return recordsof<windowobject>(object)->name;
    case kindmenu: return recordsof<menu>(object)->name;
    case kindresource: return recordsof<res>(object)->name;
    case kindcard: return recordsof<card>(object)->name;
    case kindbackground: return recordsof<back>(object)->name;
    default: return nullptr;
  }
}

// Lets namevir tell an object without a name (an empty result) from a kind that cannot have one
// (105).
bool namedkind(Handle object) {
  const SInt16 kind = kindof(object);
  return kind == kindwindow || kind == kindmenu || kind == kindresource || kind == kindcard || kind == kindbackground;
}

// Room for the longest name chunk: 4 length bytes, 255 characters and 1 pad byte.
constexpr long kTailBytes = 260;

// The name chunk at the end of a record's last 260 bytes: the first zero word from the top is the
// high half of its length; the chunk must end the record and lie within its data.
OSErr tailname(const UInt8* tail, SInt32 recordsize, Str255 name) {
  // Two zero bytes at the end mean an empty name; name keeps what the caller put there, which
  // namevir has zeroed.
  if (tail[kTailBytes - 1] == 0 && tail[kTailBytes - 2] == 0) return noErr;
  for (long w = kTailBytes - 4; w >= 0; w -= 2) {
    if (tail[w] != 0 || tail[w + 1] != 0) continue;
    const long n = tail[w + 3];
    // For "abc" the chunk is 00 00 00 03, three characters and a pad byte. The scan meets the zero
    // word at w = 252, and 252 + 4 + 3 + 1 = 260, so it ends the record exactly. It also needs a
    // record of at least 8 bytes.
    const bool wholechunk = tail[w + 2] == 0 && w + 4 + n + (n & 1) == kTailBytes && kTailBytes - w <= recordsize;
    if (!wholechunk) continue;
    name[0] = UInt8(n);
    std::memcpy(name + 1, tail + w + 4, size_t(n));
    return noErr;
  }
  return kObjectError;
}

}  // namespace

OSErr openvir(SInt16 volume, SInt32 folderid, ConstStr255Param name, file* f) {
  f->dirty = 0;
  f->fs.resourcefork = 0;
  f->cachecount = 0;
  f->cache = NewHandle(0);
  if (f->cache == nullptr) return MemError();
  if (const OSErr err = openstar(volume, folderid, name, f); err != noErr) {
    DisposeHandle(f->cache);
    f->cache = nullptr;
    return err;
  }
  if (projecthooks.openexternals != nullptr) projecthooks.openexternals(f);
  // Linked only after the store has opened, so a failed open leaves nothing in the list and the
  // caller still owns f.
  f->next = mainglobals.openfiles;
  mainglobals.openfiles = f;
  if (f->application == 0 && mainglobals.openresourceforks != 0 && f != mainglobals.sharedfile &&
      projecthooks.doresources != nullptr)
    projecthooks.doresources(f);
  return noErr;
}

void claimvir(file* f) {
  f->forreference = 0;
  // A second claim stops here, so the hook is not run again.
  if (f->referenceonly == 0) return;
  f->referenceonly = 0;
  if (projecthooks.openexternals != nullptr) projecthooks.openexternals(f);
}

OSErr closevir(file* f) {
  if (f == nullptr) return kNoProject;
  vir* entries = virentries(f);
  for (SInt32 i = 0; i < f->cachecount; ++i)
    if (dump(entries[i].object) != noErr) return kObjectError;
  DisposeHandle(f->cache);
  f->cache = nullptr;
  f->cachecount = 0;
  // From here on the teardown runs to its end whatever fails, and the first error is reported.
  // After a flush or close error f is therefore freed as well.
  OSErr err = flushstar(f);
  if (const OSErr closed = closestar(f); err == noErr) err = closed;
  if (projecthooks.closeexternals != nullptr) projecthooks.closeexternals(f);
  disposeprojectscripts(f);
  // Walking the links rather than the records removes the head and a later record in the same way.
  for (file** link = &mainglobals.openfiles; *link != nullptr; link = &(*link)->next) {
    if (*link == f) {
      *link = f->next;
      break;
    }
  }
  if (mainglobals.sharedfile == f) mainglobals.sharedfile = nullptr;
  DisposePtr(reinterpret_cast<Ptr>(f));
  return err;
}

OSErr dumpfile(file* f) {
  if (f == mainglobals.sharedfile) return 1;
  const vir* entries = virentries(f);
  for (SInt32 i = 0; i < f->cachecount; ++i)
    if (entries[i].usecount != 0) return 1;
  checkerr(closevir(f));
  return noErr;
}

OSErr getvir(file* f, SInt32 id, Handle* object) {
  if (f == nullptr) return kNoProject;
  if (vir* entry = findvir(f, id)) {
    // A mere existence test changes neither stamp nor use count, so nothing has to be handed back.
    if (object == nullptr) return noErr;
    entry->stamp = nextstamp();
    ++entry->usecount;
    *object = entry->object;
    return noErr;
  }
  if (object == nullptr) return getstar(f, id, nullptr);
  Handle h = nullptr;
  if (const OSErr err = readobject(f, id, &h); err != noErr) return err;
  const vir added{id, 1, 0, h, nextstamp(), 0};
  if (const OSErr err = PtrAndHand(&added, f->cache, sizeof(vir)); err != noErr) {
    dump(h);
    return err;
  }
  // Counted only once the append has succeeded, so cachecount matches the entries in the block.
  ++f->cachecount;
  *object = h;
  const SInt16 limit = mainglobals.objectcachelimit > 0 ? mainglobals.objectcachelimit : kDefaultObjectCacheLimit;
  // The new entry has a use count of 1 and cannot be the victim. At most one entry goes per miss,
  // so the table can exceed the limit while its objects are in use or pending.
  if (f->cachecount > limit) cleanold(f);
  return noErr;
}

OSErr putvir(file* f, SInt32 id) {
  vir* entry = nullptr;
  if (const OSErr err = cachedentry(f, id, &entry); err != noErr) return err;
  if (entry->usecount - 1 < 0) return kObjectError;
  // Writing is left to the last user: a changed object with two users only drops to one here. An
  // entry marked by dropchanges leaves the cache when its count reaches 0.
  if (entry->usecount - 1 > 0 || entry->changed == 0) {
    if (--entry->usecount == 0 && entry->dropped != 0) evict(f, entry);
    return noErr;
  }
  if (nodiskspace(f, SInt32(getsize(entry->object)))) {
    // With changed still set, a count of 0 makes the entry pending. The caller gets 0, as the
    // object is kept and not lost.
    entry->usecount = 0;
    return noErr;
  }
  // On failure the use count and the changed flag stand, so the caller still holds the object and
  // can hand it back again.
  if (const OSErr err = writeback(f, entry); err != noErr) return err;
  entry->usecount = 0;
  entry->changed = 0;
  // There was room a moment ago, so older pending objects get their turn. An error here concerns
  // one of those, not the object just handed back.
  return writepending(f);
}

OSErr changevir(file* f, SInt32 id) {
  vir* entry = nullptr;
  if (const OSErr err = cachedentry(f, id, &entry); err != noErr) return err;
  if (entry->usecount == 0) return kObjectError;
  entry->changed = 1;
  return noErr;
}

OSErr testvir(file* f, SInt32 id, SInt16* changed) {
  vir* entry = nullptr;
  if (const OSErr err = cachedentry(f, id, &entry); err != noErr) return err;
  *changed = entry->changed;
  return noErr;
}

OSErr savevir(file* f, SInt32 id) {
  if (f == nullptr) return kNoProject;
  vir* entry = f->cachecount != 0 ? findvir(f, id) : nullptr;
  // Unlike the other operations, an object that is not cached counts as success: there is nothing
  // to write.
  if (entry == nullptr || entry->changed == 0) return noErr;
  if (const OSErr err = writeback(f, entry); err != noErr) return err;
  entry->changed = 0;
  return noErr;
}

OSErr revertvir(file* f, SInt32 id, Handle* object) {
  vir* entry = nullptr;
  if (const OSErr err = cachedentry(f, id, &entry); err != noErr) return err;
  // The old handle dies below, so a second user would be left holding a disposed object.
  if (entry->usecount != 1) return kObjectError;
  // *object is not set here; the caller's present handle stays valid.
  if (entry->changed == 0) return noErr;
  // The object is read again before the old one goes, so a failed read leaves it open.
  Handle fresh = nullptr;
  if (const OSErr err = readobject(f, id, &fresh); err != noErr) return err;
  if (dump(entry->object) != noErr) {
    dump(fresh);
    return kObjectError;
  }
  entry->object = fresh;
  entry->stamp = nextstamp();
  entry->usecount = 1;
  entry->changed = 0;
  *object = fresh;
  return noErr;
}

OSErr addvir(file* f, SInt32* id, Handle object) {
  if (f == nullptr) return kNoProject;
  if (pack(object) != noErr) {
    dump(object);
    return kObjectError;
  }
  const OSErr err = addstar(f, id, object);
  DisposeHandle(object);
  f->dirty = 1;
  return err;
}

OSErr deletevir(file* f, SInt32 id) {
  if (f == nullptr) return kNoProject;
  // The cached copy goes before the record, and an object in use blocks the deletion. Unwritten
  // changes go with it.
  if (vir* entry = findvir(f, id)) {
    if (entry->usecount > 0 || dump(entry->object) != noErr) return kObjectError;
    removeentry(f, entry);
  }
  const OSErr err = delstar(f, id);
  f->dirty = 1;
  return err;
}

OSErr sizevir(file* f, SInt32 id, SInt32* size) {
  if (f == nullptr) return kNoProject;
  if (const vir* entry = findvir(f, id)) {
    *size = SInt32(getsize(entry->object));
    return noErr;
  }
  return sizestar(f, id, size);
}

OSErr namevir(file* f, SInt32 id, Str255 name) {
  if (f == nullptr) return kNoProject;
  std::memset(name, 0, 256);
  // The cached object comes first, since its name may have changed since the record was written.
  if (const vir* entry = findvir(f, id)) {
    if (!namedkind(entry->object)) return kObjectError;
    if (Handle h = namehandle(entry->object)) {
      const Size n = std::min<Size>(GetHandleSize(h), 255);
      name[0] = UInt8(n);
      std::memcpy(name + 1, *h, size_t(n));
    }
    return noErr;
  }
  SInt32 size = 0;
  if (const OSErr err = sizestar(f, id, &size); err != noErr) return err;
  UInt8 tail[kTailBytes] = {};
  if (const OSErr err = namestar(f, id, tail); err != noErr) return err;
  return tailname(tail, size, name);
}

void dropchanges(file* f) {
  // The index advances only when the entry stays; after an eviction the next entry has moved into
  // slot i.
  for (SInt32 i = 0; i < f->cachecount;) {
    vir& e = virentries(f)[i];
    if (e.changed == 0) {
      ++i;
      continue;
    }
    e.changed = 0;
    if (e.usecount == 0) {
      evict(f, &e);
      continue;
    }
    // Users keep their handle for now; putvir evicts the entry at the last hand-back, so a later
    // fetch reads the file again.
    e.dropped = 1;
    ++i;
  }
  f->dirty = 0;
}

OSErr clearvir(file* f) {
  if (f == nullptr) return kNoProject;
  vir* entries = virentries(f);
  // Only the flags are cleared: the edited objects stay cached as they are, unlike in dropchanges.
  for (SInt32 i = 0; i < f->cachecount; ++i) entries[i].changed = 0;
  f->dirty = 0;
  return noErr;
}

short cleanold(file* f) {
  vir* entries = virentries(f);
  vir* oldest = nullptr;
  for (SInt32 i = 0; i < f->cachecount; ++i) {
    vir& e = entries[i];
    // With stamps 7, 3 and 5 where 3 is in use, 5 is evicted.
    if (e.usecount == 0 && !pending(e) && e.stamp != kPinnedStamp && (oldest == nullptr || e.stamp < oldest->stamp)) oldest = &e;
  }
  if (oldest == nullptr) return 0;
  evict(f, oldest);
  return 1;
}

// Takes the first unused, non-pending entry in table order without comparing stamps; if that one
// is pinned, nothing is evicted.
short killold(file* f) {
  vir* entries = virentries(f);
  for (SInt32 i = 0; i < f->cachecount; ++i) {
    if (entries[i].usecount != 0 || pending(entries[i])) continue;
    if (entries[i].stamp == kPinnedStamp) return 0;
    evict(f, &entries[i]);
    return 1;
  }
  return 0;
}

short islocked(file* f) {
  if (f->fs.readonly != 0) return 1;
  if (isvolocked(f->fs.volume) != 0) return 1;
  FSCatalogInfo info{};
  checkerr(FSGetCatalogInfo(&f->fs.ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr));
  return (info.nodeFlags & kFSNodeLockedMask) != 0 ? 1 : 0;
}

short nodiskspace(file* f, SInt32 bytes) {
  UInt64 free = 0;
  // Exactly `bytes` free counts as full, and so does a failed query; a negative size is taken as
  // 0. Finding room rearms the warning for the next shortage.
  if (GetVolumeFreeBytes(f->fs.volume, &free) == noErr && free > UInt64(std::max<SInt32>(bytes, 0))) {
    f->diskfullwarned = 0;
    return 0;
  }
  if (f->diskfullwarned == 0) {
    f->diskfullwarned = 1;
    ParamText(f->fs.shortname, nullptr, nullptr, nullptr);
    domessage(kMessageList, kDiskFullMessage);
  }
  return 1;
}
