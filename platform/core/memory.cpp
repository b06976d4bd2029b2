// Relocatable blocks (handles) and plain blocks (pointers), with a registry of live blocks.
#include "platform/core/memory.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// The master pointer comes first, so a handle is the address of the block record.
struct BlockRecord {
  Ptr data;  // on the free queue: the next free record
  // Stamped from one clock at every edit through this layer, so a count names one state of one
  // block's content among all blocks (a handle made anew at a disposed one's address included).
  UInt64 changes;
  UInt32 size;      // at most kMaxBlockSize
  UInt32 capacity;  // bytes allocated at data: a block that grows keeps room to grow on
  UInt32 tag;       // kLiveTag while the handle is live
  bool locked;
};
static_assert(offsetof(BlockRecord, data) == 0);
static_assert(sizeof(BlockRecord) == 32, "a power of two, so finding a record's place is a shift");

BlockRecord* nextfree(const BlockRecord* block) { return reinterpret_cast<BlockRecord*>(block->data); }

constexpr UInt32 kLiveTag = 0x6B764C56;

// Block records live in slabs that are never given back, so a validity test is a range check and
// a tag read in memory that is always ours: no lookup. Slab n holds 1024 << n records. Disposed
// records queue up first in, first out, so a stale handle stays invalid as long as can be.
constexpr int kMaxSlabs = 40;
constexpr size_t kFirstSlabRecords = 1024;

struct Slab {
  BlockRecord* first = nullptr;
  BlockRecord* end = nullptr;
};

// Handles belong to the engine thread, so their tables take no lock. Constant-initialised and
// never torn down: blocks may be freed during static teardown.
struct HandleTables {
  std::array<Slab, kMaxSlabs> slabs{};
  int slabcount = 0;
  // The slab of the last handle found live: a run of calls mostly names blocks of one slab, so
  // it is looked at first. Atomic only so that a test on another thread is no data race.
  std::atomic<int> lastslab{0};
  BlockRecord* fresh = nullptr;  // the records of the newest slab not yet handed out
  BlockRecord* freshend = nullptr;
  BlockRecord* freehead = nullptr;
  BlockRecord* freetail = nullptr;
  long livehandles = 0;
  long allocationsBeforeShortage = -1;
  UInt64 editclock = 0;  // the last change count handed out
};
constinit HandleTables tables;

// Pointers are few and may come from any thread.
struct PointerRegistry {
  std::mutex lock;
  std::unordered_map<Ptr, Size> sizes;
};

PointerRegistry& pointers() {
  static PointerRegistry* r = new PointerRegistry;  // never destroyed, as the handle tables
  return *r;
}

thread_local OSErr lastError = noErr;

OSErr setError(OSErr err) {
  lastError = err;
  return err;
}

BlockRecord* record(Handle h) { return reinterpret_cast<BlockRecord*>(h); }

UInt64 nextchange() { return ++tables.editclock; }

bool sizeAcceptable(Size size) { return size >= 0 && size <= kMaxBlockSize; }

// Counts down the simulated shortage; true when this allocation must fail.
bool shortageNow() {
  long& left = tables.allocationsBeforeShortage;
  if (left < 0) return false;
  if (left == 0) return true;
  --left;
  return false;
}

// A zero-size block still gets an address, so a live handle always has a master pointer.
Ptr allocateBytes(Size size, bool clear) {
  if (!sizeAcceptable(size) || shortageNow()) return nullptr;
  const size_t bytes = size > 0 ? size_t(size) : 1;
  return static_cast<Ptr>(clear ? std::calloc(bytes, 1) : std::malloc(bytes));
}

bool inSlab(int n, std::uintptr_t address) {
  const Slab& slab = tables.slabs[size_t(n)];
  return address >= reinterpret_cast<std::uintptr_t>(slab.first) && address < reinterpret_cast<std::uintptr_t>(slab.end);
}

bool liveIn(int n, Handle h) {
  const auto offset = reinterpret_cast<std::uintptr_t>(h) - reinterpret_cast<std::uintptr_t>(tables.slabs[size_t(n)].first);
  return offset % sizeof(BlockRecord) == 0 && record(h)->tag == kLiveTag;
}

bool isLive(Handle h) {
  const auto address = reinterpret_cast<std::uintptr_t>(h);
  const int hint = tables.lastslab.load(std::memory_order_relaxed);
  if (hint < tables.slabcount && inSlab(hint, address)) return liveIn(hint, h);
  for (int n = tables.slabcount - 1; n >= 0; --n) {
    if (!inSlab(n, address)) continue;
    tables.lastslab.store(n, std::memory_order_relaxed);
    return liveIn(n, h);
  }
  return false;
}

// Checks a handle argument and sets the error for a bad one.
bool usable(Handle h) {
  if (h == nullptr) {
    setError(nilHandleErr);
    return false;
  }
  if (!isLive(h)) {
    setError(memWZErr);
    return false;
  }
  return true;
}

// A record off the free queue, else from the newest slab, else from a new slab; null when memory
// is short.
BlockRecord* takeRecord() {
  HandleTables& t = tables;
  if (t.freehead != nullptr) {
    BlockRecord* block = t.freehead;
    t.freehead = nextfree(block);
    if (t.freehead == nullptr) t.freetail = nullptr;
    return block;
  }
  if (t.fresh == t.freshend) {
    if (t.slabcount == kMaxSlabs) return nullptr;
    const size_t records = kFirstSlabRecords << t.slabcount;
    auto* first = static_cast<BlockRecord*>(std::calloc(records, sizeof(BlockRecord)));
    if (first == nullptr) return nullptr;
    t.slabs[size_t(t.slabcount++)] = Slab{first, first + records};
    t.fresh = first;
    t.freshend = first + records;
  }
  return t.fresh++;
}

constexpr Size kLeastRoom = 64;

// The bytes to keep allocated for a block resized from size to newSize: a block that outgrows its
// room gets half as much again (at least kLeastRoom), so that appending byte by byte costs no copy per byte; one that
// shrinks below a quarter of its room is cut to its size.
Size reservedFor(Size newSize, Size size, Size capacity) {
  if (newSize > capacity) return std::min(kMaxBlockSize, std::max({newSize, size + size / 2, kLeastRoom}));
  if (newSize < capacity / 4) return newSize;
  return capacity;
}

// The block's content in an allocation of the wanted size, null when memory is short (the block
// is then unchanged). Growing takes a new allocation and frees the old one, which keeps small
// blocks in the allocator's per-thread cache: realloc frees the old one past it.
Ptr movedBlock(Ptr data, Size used, Size capacity, Size wanted) {
  if (wanted <= capacity) return static_cast<Ptr>(std::realloc(data, size_t(std::max<Size>(wanted, 1))));
  auto* grown = static_cast<Ptr>(std::malloc(size_t(wanted)));
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, data, size_t(used));
  std::free(data);
  return grown;
}

Handle newHandle(Size size, bool clear) {
  Ptr data = allocateBytes(size, clear);
  if (data == nullptr) {
    setError(memFullErr);
    return nullptr;
  }
  BlockRecord* block = takeRecord();
  if (block == nullptr) {
    std::free(data);
    setError(memFullErr);
    return nullptr;
  }
  *block = BlockRecord{data, nextchange(), UInt32(size), UInt32(size), kLiveTag, false};
  ++tables.livehandles;
  setError(noErr);
  return reinterpret_cast<Handle>(block);
}

}  // namespace

OSErr MemError() { return lastError; }

Handle NewHandle(Size size) { return newHandle(size, false); }
Handle NewHandleClear(Size size) { return newHandle(size, true); }

void DisposeHandle(Handle h) {
  if (!usable(h)) return;
  BlockRecord* block = record(h);
  std::free(block->data);
  *block = BlockRecord{nullptr, block->changes, 0, 0, 0, false};
  if (tables.freetail != nullptr) {
    tables.freetail->data = reinterpret_cast<Ptr>(block);
  } else {
    tables.freehead = block;
  }
  tables.freetail = block;
  --tables.livehandles;
  setError(noErr);
}

Size GetHandleSize(Handle h) {
  if (!usable(h)) return 0;
  setError(noErr);
  return record(h)->size;
}

void SetHandleSize(Handle h, Size newSize) {
  if (!usable(h)) return;
  BlockRecord* block = record(h);
  block->changes = nextchange();
  if (!sizeAcceptable(newSize) || (newSize > block->size && shortageNow())) {
    setError(memFullErr);
    return;
  }
  const Size wanted = reservedFor(newSize, block->size, block->capacity);
  if (wanted != block->capacity) {
    Ptr moved = movedBlock(block->data, block->size, block->capacity, wanted);
    if (moved == nullptr) {
      setError(memFullErr);
      return;
    }
    block->data = moved;
    block->capacity = UInt32(wanted);
  }
  if (newSize > block->size) std::memset(block->data + block->size, 0, size_t(newSize - block->size));
  block->size = UInt32(newSize);
  setError(noErr);
}

void HLock(Handle h) {
  if (!usable(h)) return;
  record(h)->locked = true;
  setError(noErr);
}

void HUnlock(Handle h) {
  if (!usable(h)) return;
  record(h)->locked = false;
  setError(noErr);
}

bool HIsLocked(Handle h) { return usable(h) && record(h)->locked; }

UInt64 HandleChangeCount(Handle h) { return IsHandleValid(h) ? record(h)->changes : 0; }

OSErr HandToHand(Handle* h) {
  if (h == nullptr || !usable(*h)) return MemError();
  return PtrToHand(**h, h, record(*h)->size);
}

OSErr PtrToHand(const void* src, Handle* dst, Size size) {
  if (dst == nullptr || (src == nullptr && size > 0)) return setError(paramErr);
  Handle copy = NewHandle(size);
  if (copy == nullptr) return MemError();
  if (size > 0) std::memcpy(*copy, src, size_t(size));
  *dst = copy;
  return setError(noErr);
}

OSErr PtrToXHand(const void* src, Handle dst, Size size) {
  if (!usable(dst)) return MemError();
  if (src == nullptr && size > 0) return setError(paramErr);
  SetHandleSize(dst, size);
  if (MemError() != noErr) return MemError();
  if (size > 0) std::memmove(*dst, src, size_t(size));
  return noErr;
}

OSErr HandAndHand(Handle a, Handle b) {
  if (!usable(a) || !usable(b)) return MemError();
  const Size addSize = record(a)->size;
  const Size oldSize = record(b)->size;
  if (addSize > kMaxBlockSize - oldSize) return setError(memFullErr);
  SetHandleSize(b, oldSize + addSize);
  if (MemError() != noErr) return MemError();
  std::memmove(*b + oldSize, *a, size_t(addSize));  // a may be b
  return noErr;
}

OSErr PtrAndHand(const void* src, Handle h, Size size) {
  if (!usable(h)) return MemError();
  if (size < 0 || (src == nullptr && size > 0)) return setError(paramErr);
  const Size oldSize = record(h)->size;
  if (size > kMaxBlockSize - oldSize) return setError(memFullErr);
  SetHandleSize(h, oldSize + size);
  if (MemError() != noErr) return MemError();
  if (size > 0) std::memcpy(*h + oldSize, src, size_t(size));
  return noErr;
}

Size Munger(Handle h, Size offset, const void* ptr1, Size len1, const void* ptr2, Size len2) {
  if (!usable(h)) return -1;
  record(h)->changes = nextchange();
  const Size size = record(h)->size;
  if (offset < 0 || offset > size || len2 < 0) {
    setError(paramErr);
    return -1;
  }
  Size target = offset;
  Size targetLength;
  if (ptr1 == nullptr) {
    targetLength = (len1 < 0 || len1 > size - offset) ? size - offset : len1;
  } else {
    if (len1 < 0) {
      setError(paramErr);
      return -1;
    }
    const char* begin = *h + offset;
    const char* end = *h + size;
    const char* pattern = static_cast<const char*>(ptr1);
    const char* found = std::search(begin, end, pattern, pattern + len1);
    if (found == end && len1 > 0) {
      setError(noErr);
      return -1;
    }
    target = found - *h;
    targetLength = len1;
  }
  if (ptr2 == nullptr) {
    setError(noErr);
    return target;
  }
  const Size growth = len2 - targetLength;
  if (growth > kMaxBlockSize - size) {
    setError(memFullErr);
    return -1;
  }
  // Copy the replacement first: it may lie inside the block that is about to move.
  Ptr replacement = nullptr;
  if (len2 > 0) {
    replacement = static_cast<Ptr>(std::malloc(size_t(len2)));
    if (replacement == nullptr) {
      setError(memFullErr);
      return -1;
    }
    std::memcpy(replacement, ptr2, size_t(len2));
  }
  const Size tail = size - target - targetLength;
  if (growth > 0) {
    SetHandleSize(h, size + growth);
    if (MemError() != noErr) {
      std::free(replacement);
      return -1;
    }
  }
  std::memmove(*h + target + len2, *h + target + targetLength, size_t(tail));
  if (len2 > 0) std::memcpy(*h + target, replacement, size_t(len2));
  std::free(replacement);
  if (growth < 0) SetHandleSize(h, size + growth);
  setError(noErr);
  return target + len2;
}

void BlockMove(const void* src, void* dst, Size count) {
  if (count > 0) std::memmove(dst, src, size_t(count));
}

void BlockMoveData(const void* src, void* dst, Size count) { BlockMove(src, dst, count); }

namespace {
Ptr newPtr(Size size, bool clear) {
  Ptr p = allocateBytes(size, clear);
  if (p == nullptr) {
    setError(memFullErr);
    return nullptr;
  }
  PointerRegistry& r = pointers();
  std::lock_guard guard(r.lock);
  r.sizes.emplace(p, size);
  setError(noErr);
  return p;
}
}  // namespace

Ptr NewPtr(Size size) { return newPtr(size, false); }
Ptr NewPtrClear(Size size) { return newPtr(size, true); }

void DisposePtr(Ptr p) {
  if (p == nullptr) {
    setError(nilHandleErr);
    return;
  }
  {
    PointerRegistry& r = pointers();
    std::lock_guard guard(r.lock);
    if (r.sizes.erase(p) == 0) {
      setError(memWZErr);
      return;
    }
  }
  std::free(p);
  setError(noErr);
}

Size GetPtrSize(Ptr p) {
  PointerRegistry& r = pointers();
  std::lock_guard guard(r.lock);
  auto it = r.sizes.find(p);
  if (it == r.sizes.end()) {
    setError(p == nullptr ? nilHandleErr : memWZErr);
    return 0;
  }
  setError(noErr);
  return it->second;
}

bool IsHandleValid(Handle h) { return h != nullptr && isLive(h); }

bool IsPointerValid(Ptr p) {
  PointerRegistry& r = pointers();
  std::lock_guard guard(r.lock);
  return p != nullptr && r.sizes.count(p) != 0;
}

Size MaxBlock() { return FreeMem(); }

Size FreeMem() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kMaxBlockSize;
  const long long bytes = static_cast<long long>(pages) * pageSize;
  return bytes > kMaxBlockSize ? kMaxBlockSize : Size(bytes);
}

long LiveHandleCount() { return tables.livehandles; }

void SimulateMemoryShortage(long allowed) { tables.allocationsBeforeShortage = allowed < 0 ? -1 : allowed; }
