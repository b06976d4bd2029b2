// Relocatable blocks (handles) and plain blocks (pointers), with a registry of live blocks.
#include "platform/core/memory.h"

#include "platform/core/files/wholefile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using BlockRecord = memorylayer::blockrecord;
using memorylayer::kLargestSmall;
using memorylayer::kLiveTag;
using memorylayer::records;
using memorylayer::tables;
static_assert(offsetof(BlockRecord, data) == 0, "a handle is the address of its record");

// The record range is reserved at the first handle (an inaccessible range costs no memory) and made
// usable a step at a time as it fills, where a shortage shows as a failed step; none is ever
// given back.
constexpr size_t kReservedRecordBytes = size_t(1) << 32;  // 128M records
constexpr size_t kRecordCommitStep = 64 * 1024;

// Pointers are few and may come from any thread.
struct PointerRegistry {
  std::mutex lock;
  std::unordered_map<Ptr, Size> sizes;
};

PointerRegistry& pointers() {
  static PointerRegistry* r = new PointerRegistry;  // never destroyed, as the handle tables
  return *r;
}

OSErr setError(OSErr err) {
  memorylayer::lasterror = err;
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

// Checks a handle argument and sets the error for a bad one; in line, as the test it makes.
[[gnu::always_inline]] inline bool usable(Handle h) {
  if (memorylayer::liverecord(h) != nullptr) return true;
  memorylayer::notlive(h);
  return false;
}

}  // namespace

namespace memorylayer {
constinit recordrange records;
constinit handletables tables;
constinit thread_local OSErr lasterror = noErr;

void notlive(Handle h) { setError(h == nullptr ? nilHandleErr : memWZErr); }
}  // namespace memorylayer

// LeakSanitizer looks for blocks only through heap blocks and registered ranges; the master
// pointers live in a mapping of our own, so the range is registered when the sanitizer is there.
extern "C" [[gnu::weak]] void __lsan_register_root_region(const void* begin, size_t size);

namespace {

// Reserves the record range on first use and makes the next step of it usable; false when the
// range is full or memory is short.
bool growRecords() {
  memorylayer::handletables& t = tables;
  BlockRecord* first = records.first.load(std::memory_order_relaxed);
  if (first == nullptr) {
    void* range = mmap(nullptr, kReservedRecordBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (range == MAP_FAILED) return false;
    if (__lsan_register_root_region != nullptr) __lsan_register_root_region(range, kReservedRecordBytes);
    first = static_cast<BlockRecord*>(range);
    t.fresh = first;
    records.first.store(first, std::memory_order_relaxed);
  }
  const size_t ready = records.usablebytes.load(std::memory_order_relaxed);
  if (ready == kReservedRecordBytes) return false;
  if (mprotect(reinterpret_cast<char*>(first) + ready, kRecordCommitStep, PROT_READ | PROT_WRITE) != 0) return false;
  records.usablebytes.store(ready + kRecordCommitStep, std::memory_order_relaxed);
  return true;
}

// A record off the free queue, else one never used; null when memory is short.
BlockRecord* takeRecord() {
  memorylayer::handletables& t = tables;
  if (t.freehead != nullptr) return memorylayer::takequeued();
  const auto used = size_t(reinterpret_cast<char*>(t.fresh) - reinterpret_cast<char*>(records.first.load(std::memory_order_relaxed)));
  if (used == records.usablebytes.load(std::memory_order_relaxed) && !growRecords()) return nullptr;
  return t.fresh++;
}

// An allocation of room bytes (a value roomfor gives): a small one off its class's free list when
// there is one there.
Ptr takeBlock(Size room, bool clear) {
  if (room > kLargestSmall) return static_cast<Ptr>(clear ? std::calloc(size_t(room), 1) : std::malloc(size_t(room)));
  memorylayer::sizeclass& cached = memorylayer::classof(room);
  Ptr block;
  if (cached.head != nullptr) {
    block = memorylayer::takecached(cached);
  } else {
    block = static_cast<Ptr>(std::malloc(size_t(room)));
    if (block == nullptr) return nullptr;
  }
  if (clear) std::memset(block, 0, size_t(room));
  return block;
}

// Gives back an allocation takeBlock made with that room.
void giveBlock(Ptr block, Size room) {
  if (!memorylayer::cacheblock(block, room)) std::free(block);
}

constexpr Size kLeastRoom = 64;

// The bytes to keep allocated for a block resized from size to newSize: a block that outgrows its
// room gets half as much again (at least kLeastRoom), so that appending byte by byte costs no copy
// per byte; one that shrinks below a quarter of its room is cut to its size.
Size reservedFor(Size newSize, Size size, Size capacity) {
  if (newSize > capacity) return memorylayer::roomfor(std::min(kMaxBlockSize, std::max({newSize, size + size / 2, kLeastRoom})));
  if (newSize < capacity / 4) return memorylayer::roomfor(newSize);
  return capacity;
}

// Moves the block's content to an allocation of room bytes; false when memory is short (the block
// is then unchanged). A large block stays large through the allocator's own resize, which can
// extend it where it lies, or remap its pages, instead of copying them into fresh pages that fault
// in again (a text grown byte by byte passes through every size); otherwise the old allocation is
// given back, which keeps small blocks cached. Out of line: most resizes stay within their room
// and so need none of the registers this saves.
[[gnu::noinline]] bool rehouse(BlockRecord* block, Size room) {
  Ptr moved;
  if (room > kLargestSmall && Size(block->capacity) > kLargestSmall) {
    moved = static_cast<Ptr>(std::realloc(block->data, size_t(room)));
    if (moved == nullptr) return false;
  } else {
    moved = takeBlock(room, false);
    if (moved == nullptr) return false;
    std::memcpy(moved, block->data, size_t(std::min<Size>(block->size, room)));
    giveBlock(block->data, block->capacity);
  }
  block->data = moved;
  block->capacity = UInt32(room);
  return true;
}

}  // namespace

Handle memorylayer::newhandle(Size size, bool clear) {
  if (!sizeAcceptable(size) || shortageNow()) {
    setError(memFullErr);
    return nullptr;
  }
  const Size room = memorylayer::roomfor(size);
  Ptr data = takeBlock(room, clear);
  if (data == nullptr) {
    setError(memFullErr);
    return nullptr;
  }
  BlockRecord* block = takeRecord();
  if (block == nullptr) {
    giveBlock(data, room);
    setError(memFullErr);
    return nullptr;
  }
  return makelive(block, data, size, room);
}

void memorylayer::disposehandle(Handle h) {
  if (!usable(h)) return;
  BlockRecord* block = record(h);
  giveBlock(block->data, block->capacity);
  retire(block);
}

Handle memorylayer::renewhandle(Handle h) {
  if (!usable(h)) return nullptr;
  BlockRecord* renewed = takeRecord();
  if (renewed == nullptr) {
    setError(memFullErr);
    return nullptr;
  }
  return memorylayer::passblock(record(h), renewed);
}

void memorylayer::resize(Handle h, Size newSize) {
  if (!usable(h)) return;
  BlockRecord* block = record(h);
  block->changes = nextchange();
  if (!sizeAcceptable(newSize) || (newSize > block->size && shortageNow())) {
    setError(memFullErr);
    return;
  }
  const Size room = reservedFor(newSize, block->size, block->capacity);
  if (room != block->capacity && !rehouse(block, room)) {
    setError(memFullErr);
    return;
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

OSErr HandToHand(Handle* h) {
  if (h == nullptr || !usable(*h)) return MemError();
  return PtrToHand(**h, h, record(*h)->size);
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
// An empty block still gets an address.
Ptr allocateBytes(Size size, bool clear) {
  if (!sizeAcceptable(size) || shortageNow()) return nullptr;
  const size_t bytes = size > 0 ? size_t(size) : 1;
  return static_cast<Ptr>(clear ? std::calloc(bytes, 1) : std::malloc(bytes));
}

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

bool IsPointerValid(Ptr p) {
  PointerRegistry& r = pointers();
  std::lock_guard guard(r.lock);
  return p != nullptr && r.sizes.count(p) != 0;
}

Size MaxBlock() { return FreeMem(); }

namespace {

// What the kernel can give without swapping (MemAvailable), the page cache it would drop
// included: a machine whose cache fills its memory is not short of it. The free pages alone
// where the kernel does not say.
long long availableBytes() {
  std::string meminfo;
  if (ReadWholeFile("/proc/meminfo", &meminfo)) {
    static constexpr std::string_view kAvailable = "MemAvailable:";
    if (const size_t at = meminfo.find(kAvailable); at != std::string::npos)
      if (const long long kilobytes = std::strtoll(meminfo.c_str() + at + kAvailable.size(), nullptr, 10); kilobytes > 0)
        return kilobytes * 1024;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kMaxBlockSize;
  return static_cast<long long>(pages) * pageSize;
}

}  // namespace

Size FreeMem() {
  const long long bytes = availableBytes();
  return bytes > kMaxBlockSize ? kMaxBlockSize : Size(bytes);
}

long LiveHandleCount() { return tables.livehandles; }

void SimulateMemoryShortage(long allowed) { tables.allocationsBeforeShortage = allowed < 0 ? -1 : allowed; }
