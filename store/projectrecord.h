// The open-project record: the file-system part, the store's header copy, its offset-page cache and
// the write-back cache of unpacked objects.
#pragma once

#include <array>

#include "platform/core/mactypes.h"
#include "system/projectfile.h"

constexpr long kStoreHeaderSize = 1024;
constexpr long kMaxFreeExtents = 64;
constexpr long kSlotsPerPage = 128;
constexpr long kPageBytes = kSlotsPerPage * 4;
constexpr long kCachedPages = 4;

struct freeextent {
  SInt32 position;
  SInt32 length;
};

// The store header (its stored form is described in storefile.h).
struct starheader {
  SInt32 version;
  SInt32 storelength;
  SInt32 freebytes;
  SInt32 freecount;
  SInt32 idcapacity;
  SInt32 nextid;
  SInt32 freedcount;
  SInt32 freedhead;
  SInt32 base;
  std::array<UInt8, 8> reserved36;
  UInt32 projectflags;  // 44
  SInt32 writerstamp;   // 48
  std::array<UInt8, 460> reserved52;
  std::array<freeextent, kMaxFreeExtents> extents;
};

// One cached page of the offset table: 128 slots as stored.
struct offsetpage {
  UInt32 firstid;
  UInt32 stamp;
  UInt16 dirty;
  std::array<UInt8, kPageBytes> slots;
};

// One cached object: its store id, users, whether it changed, the unpacked object and the cache
// clock at its last fetch. The clock runs in 64 bits so that no natural stamp ever reaches the pin.
// `dropped`: its changes were dropped while it was in use; it leaves the cache when handed back.
struct vir {
  SInt32 id;
  SInt16 usecount;
  SInt16 changed;
  Handle object;
  UInt64 stamp;
  SInt16 dropped;
};
constexpr UInt64 kPinnedStamp = ~UInt64(0);  // an entry with this stamp is never evicted

struct file {
  SInt16 dirty;            // the store changed since the last flush
  projectfilefields fs;    // volume, forks, read-only flag, names and references, folder id
  SInt16 diskfullwarned;
  starheader header;
  UInt32 pageclock;
  SInt16 pagesinuse;
  std::array<offsetpage, kCachedPages> pages;
  SInt32 cachecount;       // vir entries in the cache table
  Handle cache;            // the vir entries, in insertion order
  SInt16 codedircount;     // the project's code directory: its code resources, by name
  Handle codedir;          // XCodeRecord entries
  SInt16 loadedcount;      // code loaded by path or found in open resource files
  Handle loadedlist;       // XLoadedRecord entries
  SInt16 referenceonly;    // opened only to resolve a reference: its resource fork holds no code for calls
  SInt16 forreference;     // opened to resolve a reference and closed again once nothing holds it,
                           // until a window or go claims it
  file* next;              // link of the open-file list
  SInt16 application;      // the file's type is 'APPL'
};
