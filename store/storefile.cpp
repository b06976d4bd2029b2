// The project store: header, offset pages, record blocks, free extents, table growth and compaction.
#include "store/storefile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "system/fileopeners.h"
#include "system/projectfile.h"

namespace {

constexpr long kRecordHeaderSize = 12;
constexpr SInt32 kNewStoreLength = kStoreHeaderSize + kPageBytes;
constexpr long kExtentTable = 512;
constexpr OSType kUnknownType = fourcc("????");

// ---- file access at store positions

OSErr syserror() { return lastsyserr != 0 ? OSErr(lastsyserr) : OSErr(ioErr); }

// The result of a project-file call: its 227 becomes the system's own code.
OSErr fileresult(SInt32 result) { return result == 0 ? OSErr(noErr) : syserror(); }

OSErr readfile(file* f, SInt64 offset, void* buffer, SInt64 count) {
  f->fs.position = UInt32(offset);
  return fileresult(fsreadstar(&f->fs, buffer, UInt32(count)));
}

OSErr writefile(file* f, SInt64 offset, const void* buffer, SInt64 count) {
  f->fs.position = UInt32(offset);
  return fileresult(fswritestar(&f->fs, buffer, UInt32(count)));
}

SInt64 fileoffset(const file* f, SInt64 position) { return SInt64(f->header.base) + position; }

OSErr readat(file* f, SInt64 position, void* buffer, SInt64 count) {
  return readfile(f, fileoffset(f, position), buffer, count);
}

OSErr writeat(file* f, SInt64 position, const void* buffer, SInt64 count) {
  return writefile(f, fileoffset(f, position), buffer, count);
}

SInt64 tablestart(const file* f) { return kStoreHeaderSize + 4 * SInt64(f->header.idcapacity); }
SInt32 blocklength(SInt64 datasize) { return SInt32((datasize + 75) & ~SInt64(63)); }

// ---- the header's stored form

void encodeheader(const starheader& h, UInt8* out) {
  std::memset(out, 0, kStoreHeaderSize);
  const SInt32 words[] = {h.version,    h.storelength, h.freebytes,  h.freecount, h.idcapacity,
                          h.nextid,     h.freedcount,  h.freedhead,  h.base};
  for (size_t i = 0; i < std::size(words); ++i) putbe32(out + 4 * i, UInt32(words[i]));
  std::memcpy(out + 36, h.reserved36.data(), h.reserved36.size());
  putbe32(out + 44, h.projectflags);
  putbe32(out + 48, UInt32(h.writerstamp));
  std::memcpy(out + 52, h.reserved52.data(), h.reserved52.size());
  for (long i = 0; i < kMaxFreeExtents; ++i) {
    putbe32(out + kExtentTable + 8 * i, UInt32(h.extents[size_t(i)].position));
    putbe32(out + kExtentTable + 8 * i + 4, UInt32(h.extents[size_t(i)].length));
  }
}

starheader decodeheader(const UInt8* in) {
  starheader h{};
  SInt32* words[] = {&h.version, &h.storelength, &h.freebytes,  &h.freecount, &h.idcapacity,
                     &h.nextid,  &h.freedcount,  &h.freedhead, &h.base};
  for (size_t i = 0; i < std::size(words); ++i) *words[i] = getbe32s(in + 4 * i);
  std::memcpy(h.reserved36.data(), in + 36, h.reserved36.size());
  h.projectflags = getbe32(in + 44);
  h.writerstamp = getbe32s(in + 48);
  std::memcpy(h.reserved52.data(), in + 52, h.reserved52.size());
  for (long i = 0; i < kMaxFreeExtents; ++i)
    h.extents[size_t(i)] = {getbe32s(in + kExtentTable + 8 * i), getbe32s(in + kExtentTable + 8 * i + 4)};
  return h;
}

// A header every later operation can trust: its table, ids and extents lie inside the store.
bool headerconsistent(const starheader& h) {
  const SInt64 table = kStoreHeaderSize + 4 * SInt64(h.idcapacity);
  if (h.version != kStoreVersion || h.base < 0 || h.storelength < kStoreHeaderSize) return false;
  if (h.idcapacity <= 0 || h.idcapacity % kSlotsPerPage != 0 || table > h.storelength) return false;
  if (h.nextid < 0 || h.nextid > h.idcapacity) return false;
  if (h.freedcount < 0 || h.freedcount > h.nextid) return false;
  if (h.freedcount > 0 && (h.freedhead < 0 || h.freedhead >= h.nextid)) return false;
  if (h.freecount < 0 || h.freecount > kMaxFreeExtents) return false;
  SInt64 end = table;
  SInt64 freebytes = 0;
  for (long i = 0; i < h.freecount; ++i) {
    const freeextent& e = h.extents[size_t(i)];
    if (e.position < end || e.length <= 0 || SInt64(e.position) + e.length > h.storelength) return false;
    end = SInt64(e.position) + e.length;
    freebytes += e.length;
  }
  return freebytes == h.freebytes;
}

// ---- offset pages

OSErr writepage(file* f, offsetpage& page) {
  const OSErr err = writeat(f, kStoreHeaderSize + 4 * SInt64(page.firstid), page.slots.data(), kPageBytes);
  if (err == noErr) page.dirty = 0;
  return err;
}

// The cached page holding the id's slot, read in when needed.
OSErr pagefor(file* f, SInt32 id, bool writing, offsetpage** found) {
  if (id < 0 || id >= f->header.nextid) return kBadStoreId;
  const UInt32 first = UInt32(id) & ~UInt32(kSlotsPerPage - 1);
  for (SInt16 i = 0; i < f->pagesinuse; ++i) {
    offsetpage& page = f->pages[size_t(i)];
    if (page.firstid != first) continue;
    page.stamp = f->pageclock++;
    if (writing) page.dirty = 1;
    *found = &page;
    return noErr;
  }
  offsetpage* page = nullptr;
  if (f->pagesinuse < kCachedPages) {
    page = &f->pages[size_t(f->pagesinuse++)];
  } else {
    page = &*std::min_element(f->pages.begin(), f->pages.end(),
                              [](const offsetpage& a, const offsetpage& b) { return a.stamp < b.stamp; });
    if (page->dirty != 0) {
      if (const OSErr err = writepage(f, *page); err != noErr) return err;
    }
  }
  page->firstid = UInt32(-1);  // holds nothing until the read succeeds
  page->dirty = 0;
  if (const OSErr err = readat(f, kStoreHeaderSize + 4 * SInt64(first), page->slots.data(), kPageBytes);
      err != noErr)
    return err;
  page->firstid = first;
  page->stamp = f->pageclock++;
  page->dirty = writing ? 1 : 0;
  *found = page;
  return noErr;
}

// ---- records

struct recordheader {
  SInt32 id;
  SInt32 size;
  SInt32 blocklength;
};

// The header of the record block at a position, refused unless it fits the store.
OSErr readrecordheader(file* f, SInt64 position, recordheader* r) {
  if (position < tablestart(f) || position + kRecordHeaderSize > f->header.storelength) return kBadStoreId;
  UInt8 bytes[kRecordHeaderSize];
  if (const OSErr err = readat(f, position, bytes, kRecordHeaderSize); err != noErr) return err;
  *r = {getbe32s(bytes), getbe32s(bytes + 4), getbe32s(bytes + 8)};
  if (r->size < 0 || r->blocklength != blocklength(r->size) || position + r->blocklength > f->header.storelength)
    return kBadStoreId;
  return noErr;
}

OSErr recordof(file* f, SInt32 id, SInt32* position, recordheader* r) {
  if (const OSErr err = idtoffset(f, id, position); err != noErr) return err;
  if (const OSErr err = readrecordheader(f, *position, r); err != noErr) return err;
  return r->id == id ? OSErr(noErr) : kBadStoreId;
}

OSErr writeblock(file* f, SInt32 position, SInt32 id, Handle data) {
  const Size size = GetHandleSize(data);
  std::vector<UInt8> block(size_t(blocklength(size)), 0);
  putbe32(block.data(), UInt32(id));
  putbe32(block.data() + 4, UInt32(size));
  putbe32(block.data() + 8, UInt32(block.size()));
  if (size > 0) std::memcpy(block.data() + kRecordHeaderSize, *data, size_t(size));
  return writeat(f, position, block.data(), SInt64(block.size()));
}

// ---- free extents

void removeextent(starheader& h, long i) {
  std::copy(h.extents.begin() + i + 1, h.extents.begin() + h.freecount, h.extents.begin() + i);
  --h.freecount;
  h.extents[size_t(h.freecount)] = {};
}

void mergeextents(starheader& h) {
  long i = 0;
  while (i + 1 < h.freecount) {
    freeextent& e = h.extents[size_t(i)];
    const freeextent& next = h.extents[size_t(i + 1)];
    if (next.position <= SInt64(e.position) + e.length) {
      e.length += next.length;
      removeextent(h, i + 1);
    } else {
      ++i;
    }
  }
}

// The position for a block: the shortest extent that holds it, else the end of the store.
SInt32 placeblock(file* f, SInt32 length) {
  starheader& h = f->header;
  long best = -1;
  for (long i = 0; i < h.freecount; ++i) {
    const SInt32 available = h.extents[size_t(i)].length;
    if (available >= length && (best < 0 || available < h.extents[size_t(best)].length)) best = i;
  }
  if (best < 0) {
    const SInt32 position = h.storelength;
    h.storelength += length;
    return position;
  }
  freeextent& e = h.extents[size_t(best)];
  const SInt32 position = e.position;
  if (e.length > length) {
    e.position += length;
    e.length -= length;
  } else {
    removeextent(h, best);
  }
  h.freebytes -= length;
  return position;
}

OSErr freeblock(file* f, SInt32 position, SInt32 length) {
  starheader& h = f->header;
  if (h.freecount >= kMaxFreeExtents) return kBadStoreFile;  // growfree ran first: cannot happen
  long at = 0;
  while (at < h.freecount && h.extents[size_t(at)].position <= position) ++at;
  std::copy_backward(h.extents.begin() + at, h.extents.begin() + h.freecount, h.extents.begin() + h.freecount + 1);
  h.extents[size_t(at)] = {position, length};
  ++h.freecount;
  h.freebytes += length;
  mergeextents(h);
  return noErr;
}

// Moves the record at a position to another and re-points its slot.
OSErr moverecord(file* f, SInt32 from, SInt32 to, const recordheader& r) {
  if (const OSErr err = newoffset(f, r.id, to); err != noErr) return err;
  return filemove(f, from, to, r.blocklength);
}

// With a full extent table, joins the two closest extents by moving the records between them down.
OSErr growfree(file* f) {
  starheader& h = f->header;
  if (h.freecount < kMaxFreeExtents) return noErr;
  long closest = 0;
  SInt64 smallest = 0;
  for (long i = 0; i + 1 < h.freecount; ++i) {
    const SInt64 gap = h.extents[size_t(i + 1)].position - (SInt64(h.extents[size_t(i)].position) + h.extents[size_t(i)].length);
    if (i == 0 || gap < smallest) {
      closest = i;
      smallest = gap;
    }
  }
  const freeextent lower = h.extents[size_t(closest)];
  const SInt32 upper = h.extents[size_t(closest + 1)].position;
  for (SInt32 p = lower.position + lower.length; p < upper;) {
    recordheader r{};
    if (const OSErr err = readrecordheader(f, p, &r); err != noErr) return err;
    if (p + SInt64(r.blocklength) > upper) return kBadStoreId;
    if (const OSErr err = moverecord(f, p, p - lower.length, r); err != noErr) return err;
    p += r.blocklength;
  }
  h.extents[size_t(closest + 1)].position -= lower.length;
  h.extents[size_t(closest + 1)].length += lower.length;
  removeextent(h, closest);
  return noErr;
}

// Clears the 512 bytes after the offset table of records and makes them its next page.
OSErr growtable(file* f) {
  starheader& h = f->header;
  SInt32 p = SInt32(tablestart(f));
  SInt32 total = 0;
  while (total < kPageBytes) {
    if (h.freecount > 0 && h.extents[0].position == p) {
      const SInt32 length = h.extents[0].length;
      removeextent(h, 0);
      h.freebytes -= length;
      p += length;
      total += length;
    } else if (p >= h.storelength) {
      // Nothing after the table: the page is new space at the end of the file.
      const SInt32 missing = kPageBytes - total;
      h.storelength += missing;
      p += missing;
      total += missing;
    } else {
      recordheader r{};
      if (const OSErr err = readrecordheader(f, p, &r); err != noErr) return err;
      if (h.freecount > 0 && h.extents[0].position < p + SInt64(r.blocklength)) return kBadStoreId;
      const SInt32 to = placeblock(f, r.blocklength);
      if (const OSErr err = moverecord(f, p, to, r); err != noErr) return err;
      p += r.blocklength;
      total += r.blocklength;
    }
  }
  const std::vector<UInt8> zeros(size_t(kPageBytes), 0);
  if (const OSErr err = writeat(f, tablestart(f), zeros.data(), kPageBytes); err != noErr) return err;
  h.idcapacity += kSlotsPerPage;
  if (total > kPageBytes) return freeblock(f, p - (total - kPageBytes), total - kPageBytes);
  return noErr;
}

// Whether the record blocks and free extents tile the store after the offset table, each block
// owned by the live id whose slot points at it, and the freed-id chain holds every other id once.
// An extent over a record, two records over each other or a live id on the chain would let a new
// record overwrite an old one.
bool recordsconsistent(file* f) {
  const starheader& h = f->header;
  std::vector<bool> taken(size_t(h.nextid), false);
  SInt64 p = tablestart(f);
  long extent = 0;
  while (p < h.storelength) {
    if (extent < h.freecount && h.extents[size_t(extent)].position == p) {
      p += h.extents[size_t(extent++)].length;
      continue;
    }
    recordheader r{};
    SInt32 owned = 0;
    if (readrecordheader(f, p, &r) != noErr || idtoffset(f, r.id, &owned) != noErr || owned != p) return false;
    taken[size_t(r.id)] = true;
    p += r.blocklength;
    if (extent < h.freecount && h.extents[size_t(extent)].position < p) return false;
  }
  if (p != h.storelength || extent != h.freecount) return false;
  SInt32 id = h.freedhead;
  for (SInt32 n = 0; n < h.freedcount; ++n) {
    if (id < 0 || id >= h.nextid || taken[size_t(id)]) return false;
    taken[size_t(id)] = true;
    if (n + 1 < h.freedcount && idtoffset(f, id, &id) != noErr) return false;
  }
  return std::all_of(taken.begin(), taken.end(), [](bool t) { return t; });
}

OSErr openfork(SInt16 volume, SInt32 folderid, ConstStr255Param name, SInt8 permission, SInt16* fork) {
  FSSpec fsspec{};
  FSRef ref{};
  if (const OSErr err = FSMakeFSSpec(volume, folderid, name, &fsspec); err != noErr) return err;
  if (const OSErr err = FSpMakeFSRef(&fsspec, &ref); err != noErr) return err;
  return FSOpenFork(&ref, 0, nullptr, permission, fork);
}

void notifyfolder(SInt16 volume, SInt32 folderid) {
  FSSpec fsspec{};
  FSRef ref{};
  const unsigned char folder[1] = {0};
  if (FSMakeFSSpec(volume, folderid, folder, &fsspec) == noErr && FSpMakeFSRef(&fsspec, &ref) == noErr)
    FNNotify(&ref, kFNDirectoryModifiedMessage, 0);
}

}  // namespace

OSErr createstar(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  if (const OSErr err = HCreate(volume, folderid, name, kUnknownType, kUnknownType); err != noErr) return err;
  notifyfolder(volume, folderid);
  SInt16 fork = 0;
  if (const OSErr err = openfork(volume, folderid, name, fsRdWrPermission, &fork); err != noErr) return err;
  starheader h{};
  h.version = kStoreVersion;
  h.storelength = kNewStoreLength;
  h.idcapacity = kSlotsPerPage;
  h.writerstamp = kWriterStamp;
  std::vector<UInt8> bytes(size_t(kNewStoreLength), 0);
  encodeheader(h, bytes.data());
  UInt32 written = 0;
  OSErr err = FSWriteFork(fork, fsFromStart, 0, UInt32(bytes.size()), bytes.data(), &written);
  if (err == noErr) err = FSSetForkSize(fork, fsFromStart, kNewStoreLength);
  const OSErr closed = FSCloseFork(fork);
  return err != noErr ? err : closed;
}

OSErr deletestar(SInt16 volume, SInt32 folderid, ConstStr255Param name) { return HDelete(volume, folderid, name); }

OSErr openstar(SInt16 volume, SInt32 folderid, ConstStr255Param name, file* f) {
  SInt16 fork = 0;
  SInt16 readwrite = 0;
  FSRef ref{};
  if (const OSErr err = fsopenit(name, volume, folderid, &fork, &ref, &readwrite); err != noErr) return err;
  f->fs.volume = volume;
  f->fs.folderid = folderid;
  f->fs.datafork = fork;
  f->fs.readonly = readwrite != 0 ? 0 : 1;
  f->fs.forkreadonly = f->fs.readonly;
  f->diskfullwarned = 0;
  f->fs.ref = ref;
  OSErr err = fileresult(fsinit(nullptr, &f->fs));
  f->pagesinuse = 0;
  f->pageclock = 0;
  UInt8 bytes[kStoreHeaderSize];
  if (err == noErr) err = readfile(f, 0, bytes, kStoreHeaderSize);
  UInt32 length = 0;
  if (err == noErr) err = fileresult(fsgetendofile(&f->fs, &length));
  if (err == noErr) {
    f->header = decodeheader(bytes);
    if (SInt64(length) - f->header.base != f->header.storelength || !headerconsistent(f->header) ||
        !recordsconsistent(f))
      err = kBadStoreFile;
  }
  if (err != noErr) {
    if (f->fs.datafork != 0 && fsclosestar(&f->fs) != 0) FSCloseFork(fork);
    f->fs.datafork = 0;
    return err;
  }
  FSCatalogInfo info{};
  f->application = FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) == noErr &&
                           info.finderInfo.fileType == fourcc("APPL")
                       ? 1
                       : 0;
  return noErr;
}

OSErr closestar(file* f) {
  if (f->fs.resourcefork != 0) {
    CloseResFile(f->fs.resourcefork);
    f->fs.resourcefork = 0;
  }
  return fileresult(fsclosestar(&f->fs));
}

SInt32 verifystar(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  FSSpec fsspec{};
  const OSErr made = FSMakeFSSpec(volume, folderid, name, &fsspec);
  if (made == fnfErr) return 1001;
  if (made != noErr) return made;
  FSRef ref{};
  if (FSpMakeFSRef(&fsspec, &ref) != noErr) return 1001;
  // The current permission of this file layer falls back to reading when another writer holds
  // the file; asking for writing first tells that case apart, as the verify codes need.
  SInt16 fork = 0;
  OSErr opened = FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork);
  if (opened != noErr && opened != opWrErr && opened != fnfErr)
    opened = FSOpenFork(&ref, 0, nullptr, fsCurPermission, &fork);
  if (opened == fnfErr) return 1001;
  if (opened == opWrErr) return 1002;
  if (opened != noErr || fork == 0) return 1009;
  UInt8 bytes[kStoreHeaderSize];
  UInt32 read = 0;
  const OSErr err = FSReadFork(fork, fsFromStart, 0, kStoreHeaderSize, bytes, &read);
  FSCloseFork(fork);
  if (err != noErr) return 1010;
  const SInt32 version = getbe32s(bytes);
  if (version == 0x00010000) return 1004;
  if (version != kStoreVersion) return 1003;
  if (getbe32s(bytes + 48) > kWriterStamp) return 1005;
  return 1000;
}

SInt32 verifystr(SInt32 code) {
  switch (code) {
    case 1000: return 0;
    case 1001:
    case 1002: return 70;
    case 1003:
    case 1009:
    case 1010: return 57;
    case 1004: return 69;
    case 1005: return 189;
    case 1006: return 203;
    case 1007: return 216;
    default: return code;
  }
}

OSErr flushstar(file* f) {
  if (f->dirty == 0) return noErr;
  f->dirty = 0;
  OSErr first = noErr;
  for (SInt16 i = 0; i < f->pagesinuse; ++i) {
    offsetpage& page = f->pages[size_t(i)];
    if (page.dirty == 0) continue;
    if (const OSErr err = writepage(f, page); err != noErr && first == noErr) first = err;
  }
  f->header.writerstamp = kWriterStamp;
  UInt8 bytes[kStoreHeaderSize];
  encodeheader(f->header, bytes);
  if (const OSErr err = writefile(f, 0, bytes, kStoreHeaderSize); err != noErr && first == noErr) first = err;
  if (fsflushstar(&f->fs) != 0 && first == noErr) first = syserror();
  return first;
}

OSErr addstar(file* f, SInt32* id, Handle data) {
  *id = 0;
  if (const OSErr err = growfree(f); err != noErr) return err;
  starheader& h = f->header;
  SInt32 newid = 0;
  if (h.freedcount > 0) {
    newid = h.freedhead;
    SInt32 next = 0;
    if (const OSErr err = idtoffset(f, newid, &next); err != noErr) return err;
    if (h.freedcount > 1 && (next < 0 || next >= h.nextid)) return kBadStoreId;
    h.freedhead = next;
    --h.freedcount;
  } else {
    if (h.nextid >= h.idcapacity) {
      if (const OSErr err = growtable(f); err != noErr) return err;
    }
    newid = h.nextid++;
  }
  const SInt32 position = placeblock(f, blocklength(GetHandleSize(data)));
  if (const OSErr err = writeblock(f, position, newid, data); err != noErr) return err;
  if (const OSErr err = newoffset(f, newid, position); err != noErr) return err;
  *id = newid;
  return noErr;
}

OSErr savestar(file* f, SInt32 id, Handle data) {
  if (const OSErr err = growfree(f); err != noErr) return err;
  SInt32 position = 0;
  recordheader r{};
  if (const OSErr err = recordof(f, id, &position, &r); err != noErr) return err;
  const Size size = GetHandleSize(data);
  if (size == r.size) return writeat(f, position + kRecordHeaderSize, *data, size);
  if (const OSErr err = freeblock(f, position, r.blocklength); err != noErr) return err;
  const SInt32 moved = placeblock(f, blocklength(size));
  if (const OSErr err = writeblock(f, moved, id, data); err != noErr) return err;
  return newoffset(f, id, moved);
}

OSErr delstar(file* f, SInt32 id) {
  if (const OSErr err = growfree(f); err != noErr) return err;
  SInt32 position = 0;
  recordheader r{};
  if (const OSErr err = recordof(f, id, &position, &r); err != noErr) return err;
  if (const OSErr err = newoffset(f, id, f->header.freedhead); err != noErr) return err;
  f->header.freedhead = id;
  ++f->header.freedcount;
  return freeblock(f, position, r.blocklength);
}

OSErr getstar(file* f, SInt32 id, Handle data) {
  SInt32 position = 0;
  recordheader r{};
  if (const OSErr err = recordof(f, id, &position, &r); err != noErr) return err;
  if (data == nullptr) return noErr;
  SetHandleSize(data, r.size);
  if (const OSErr err = MemError(); err != noErr) return err;
  return readat(f, position + kRecordHeaderSize, *data, r.size);
}

OSErr sizestar(file* f, SInt32 id, SInt32* size) {
  SInt32 position = 0;
  recordheader r{};
  if (const OSErr err = recordof(f, id, &position, &r); err != noErr) return err;
  *size = r.size;
  return noErr;
}

OSErr namestar(file* f, SInt32 id, UInt8* buffer) {
  constexpr SInt32 kNameTail = 260;
  SInt32 position = 0;
  recordheader r{};
  if (const OSErr err = recordof(f, id, &position, &r); err != noErr) return err;
  const SInt32 n = std::min(r.size, kNameTail);
  return readat(f, position + kRecordHeaderSize + r.size - n, buffer + kNameTail - n, n);
}

OSErr compactstar(file* f) {
  starheader& h = f->header;
  while (h.freecount > 0) {
    const freeextent first = h.extents[0];
    if (SInt64(first.position) + first.length >= h.storelength) {
      h.storelength -= first.length;
      if (fssetendofile(&f->fs, SInt32(fileoffset(f, h.storelength))) != 0) return syserror();
      h.freebytes -= first.length;
      removeextent(h, 0);
      continue;
    }
    const SInt32 at = first.position + first.length;
    recordheader r{};
    if (const OSErr err = readrecordheader(f, at, &r); err != noErr) return err;
    if (const OSErr err = moverecord(f, at, first.position, r); err != noErr) return err;
    h.extents[0].position += r.blocklength;
    mergeextents(h);
  }
  return noErr;
}

OSErr totalstar(file* f, SInt32 count, SInt32* bytes) {
  const starheader& h = f->header;
  *bytes = 0;
  const SInt64 needed = SInt64(count) - (SInt64(h.idcapacity) - h.nextid + h.freedcount);
  if (needed <= 0) return noErr;
  constexpr SInt32 kBeyondTheStore = 500000;
  SInt64 answer = 0;
  SInt64 covered = 0;
  SInt64 p = tablestart(f);
  while (covered < needed) {
    if (p >= h.storelength) {
      answer += kBeyondTheStore;
      break;
    }
    SInt64 length = 0;
    const auto* extent = std::find_if(h.extents.begin(), h.extents.begin() + h.freecount,
                                      [&](const freeextent& e) { return e.position == p; });
    if (extent != h.extents.begin() + h.freecount) {
      length = extent->length;
    } else {
      recordheader r{};
      if (const OSErr err = readrecordheader(f, p, &r); err != noErr) return err;
      length = r.blocklength;
    }
    answer += length;
    covered += length / 4;
    p += length;
  }
  *bytes = SInt32(std::min<SInt64>(answer, 0x7FFFFFFF));
  return noErr;
}

OSErr filemove(file* f, SInt32 from, SInt32 to, SInt32 count) {
  if (count <= 0) return noErr;
  const SInt32 chunk = SInt32(std::min<Size>(count, MaxBlock()));
  Ptr buffer = NewPtr(chunk);
  if (buffer == nullptr) return MemError();
  OSErr err = noErr;
  for (SInt32 done = 0; done < count && err == noErr; done += chunk) {
    const SInt32 n = std::min(chunk, count - done);
    err = readat(f, SInt64(from) + done, buffer, n);
    if (err == noErr) err = writeat(f, SInt64(to) + done, buffer, n);
  }
  DisposePtr(buffer);
  return err;
}

OSErr idtoffset(file* f, SInt32 id, SInt32* position) {
  offsetpage* page = nullptr;
  if (const OSErr err = pagefor(f, id, false, &page); err != noErr) return err;
  *position = getbe32s(page->slots.data() + 4 * (id & (kSlotsPerPage - 1)));
  return noErr;
}

OSErr newoffset(file* f, SInt32 id, SInt32 position) {
  offsetpage* page = nullptr;
  if (const OSErr err = pagefor(f, id, true, &page); err != noErr) return err;
  putbe32(page->slots.data() + 4 * (id & (kSlotsPerPage - 1)), UInt32(position));
  return noErr;
}
