// The write-back cache of unpacked objects: every read and write of a store record goes through it.
//
// Users fetch an object by store id (`getvir`, use count up), mark it before changing it
// (`changevir`) and hand it back (`putvir`); a changed object is packed and written when its last
// user hands it back. Unused objects stay cached and are evicted, least recently fetched first,
// when the table grows past the global object-cache limit or memory runs short. When the volume
// has no room for a write-back the object stays changed and cached (never evicted) and is written
// at a later write-back that has room.
//
// Results: 0; 102 the object is not cached (or the cache is empty); 104 no open-project record;
// 105 an object could not be packed, unpacked or disposed, or a use count or changed flag forbids
// the operation; the store's 100 and 101 and system error codes pass through.
#pragma once

#include "platform/core/mactypes.h"
#include "store/projectrecord.h"

constexpr OSErr kNotCached = 102;
constexpr OSErr kNoProject = 104;
constexpr OSErr kObjectError = 105;
constexpr SInt16 kDefaultObjectCacheLimit = 40;

// `f` is zeroed. Opens the store and links the record at the head of the open-file list.
OSErr openvir(SInt16 volume, SInt32 folderid, ConstStr255Param name, file* f);
// Disposes every cached object (changes not yet written are lost), closes the store, unlinks the
// record and frees it (it must come from NewPtrClear).
OSErr closevir(file* f);
// A project opened only for a reference gains a window or becomes the shared file: its external
// code, skipped when it opened, is listed now, and releasing references no longer closes it.
void claimvir(file* f);
// Closes the project unless it is the shared file or an object is in use (then non-zero).
OSErr dumpfile(file* f);

// With no out handle: 0 when the object is cached, else whether its record exists.
OSErr getvir(file* f, SInt32 id, Handle* object);
OSErr putvir(file* f, SInt32 id);
OSErr changevir(file* f, SInt32 id);
OSErr testvir(file* f, SInt32 id, SInt16* changed);
// Writes a changed object now and keeps its users.
OSErr savevir(file* f, SInt32 id);
// Drops the unsaved changes of an object with one user; *object receives the object read again.
OSErr revertvir(file* f, SInt32 id, Handle* object);
// Packs and stores a new object; the handle is consumed, the object is not cached.
OSErr addvir(file* f, SInt32* id, Handle object);
OSErr deletevir(file* f, SInt32 id);
OSErr sizevir(file* f, SInt32 id, SInt32* size);
// The object's name (up to 255 bytes) without unpacking it when it is not cached.
OSErr namevir(file* f, SInt32 id, Str255 name);
// Drops every pending change: nothing is written.
OSErr clearvir(file* f);
// Drops every pending change of a project that cannot be written, so that what is shown is what
// the file holds: changed objects leave the cache now, or when handed back if in use.
void dropchanges(file* f);
// Each evicts at most one unused object: 1 when one was evicted.
short cleanold(file* f);
short killold(file* f);

short islocked(file* f);
// 0 when the volume has more than `bytes` free; else 1, warning once per project.
short nodiskspace(file* f, SInt32 bytes);

// The cache table of a record (tests and the sweeps read it).
inline vir* virentries(file* f) { return f->cache != nullptr ? reinterpret_cast<vir*>(*f->cache) : nullptr; }
