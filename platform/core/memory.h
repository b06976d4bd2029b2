// Relocatable blocks (handles) and plain blocks (pointers), with a registry of live blocks.
//
// A handle is the address of a master pointer; the master pointer holds the block's current
// address, so a block may move when it grows while the handle stays the same. Master pointers
// live in the memory layer's own tables and every live pointer is registered, so a validity test
// never touches memory that is not ours; a handle's test is a range check and a tag read.
// Failures set MemError() and never abort: memFullErr (-108) for a size that cannot be had,
// nilHandleErr (-109) for a null handle, memWZErr (-111) for a block that is not live. Handles
// belong to the engine thread: they are made, used and disposed on one thread at a time.
// Pointers may come from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/mactypes.h"

// The largest block size granted; the stored formats hold sizes in 31 bits.
constexpr Size kMaxBlockSize = 0x7FFFFFFF;

// The handle reads, and the allocations and disposals of small blocks, that scripts make all the
// time run inline in the caller, where the call into this library cost as much as the work. They
// see the layer's tables through memorylayer, which nothing else uses.
namespace memorylayer {

// The master pointer comes first, so a handle is the address of its record.
struct blockrecord {
  Ptr data;  // on the free queue: the next free record
  // Stamped from one clock at every edit through this layer, so a count names one state of one
  // block's content among all blocks (a handle made anew at a disposed one's address included).
  UInt64 changes;
  UInt32 size;      // at most kMaxBlockSize
  UInt32 capacity;  // bytes allocated at data (a small block's whole class): room to grow on
  UInt32 tag;       // kLiveTag while the handle is live
  bool locked;
};
static_assert(sizeof(blockrecord) == 32, "a power of two, so a record's place is a mask test");

inline constexpr UInt32 kLiveTag = 0x6B764C56;

// Every record lies in one range that only grows, so a validity test is a range check and a tag
// read in memory that is always ours. Atomic only so that a test on another thread is no data race.
struct recordrange {
  std::atomic<blockrecord*> first{nullptr};
  std::atomic<std::size_t> usablebytes{0};
};
extern constinit recordrange records;

// Small blocks come in classes of kClassStep bytes up to kLargestSmall. A disposed or moved
// block goes on its class's free list, up to kCachedPerClass blocks, and stays there for the next
// block of that class: the cached memory is kept for the run, reachable from the tables.
inline constexpr Size kClassStep = 16;
inline constexpr int kSmallClasses = 16;
inline constexpr Size kLargestSmall = kClassStep * kSmallClasses;
inline constexpr int kCachedPerClass = 1024;

struct sizeclass {
  Ptr head = nullptr;  // each cached block holds the address of the next in its first bytes
  int count = 0;
};

// Handles belong to the engine thread, so their tables take no lock. Constant-initialised and
// never torn down: blocks may be freed during static teardown.
struct handletables {
  blockrecord* fresh = nullptr;  // the first record never handed out
  // Disposed records queue up first in, first out, so a stale handle stays invalid as long as can be.
  blockrecord* freehead = nullptr;
  blockrecord* freetail = nullptr;
  std::array<sizeclass, kSmallClasses> classes{};
  long livehandles = 0;
  long allocationsBeforeShortage = -1;  // -1: no shortage simulated
  UInt64 editclock = 0;                 // the last change count handed out
};
extern constinit handletables tables;

// The initial-exec model reaches the variable in one instruction instead of a call: sound because
// this library is loaded with every program at start (a needed library of each, and of the GUI
// layer loaded later), so its thread storage is part of the static block.
extern constinit thread_local OSErr lasterror [[gnu::tls_model("initial-exec")]];

// SetHandleSize for every case its inline part leaves: moving the block, shortages, bad arguments.
void resize(Handle h, Size newSize);

// A resize that keeps the block where it is, its room unchanged, with no shortage to count.
inline bool staysinroom(const blockrecord& block, Size newSize) {
  return newSize <= Size(block.capacity) && newSize >= Size(block.capacity / 4) &&
         (newSize <= Size(block.size) || tables.allocationsBeforeShortage < 0);
}

// Zeroes the bytes from the block's size up to a larger newSize, within its room. Nothing reads
// the room past the size, so a few bytes are cleared with one fixed-size store where it allows.
inline void clearpast(const blockrecord& block, Size newSize) {
  constexpr Size kOneStore = 16;
  Ptr from = block.data + block.size;
  const Size count = newSize - Size(block.size);
  if (count <= kOneStore && Size(block.capacity - block.size) >= kOneStore) {
    std::memset(from, 0, size_t(kOneStore));
  } else {
    std::memset(from, 0, size_t(count));
  }
}

// The record of a live handle; null for anything else, null included (its offset from the range
// is never below the usable size). Always in line: a call costs as much as the test.
[[gnu::always_inline]] inline blockrecord* liverecord(Handle h) {
  const auto offset = reinterpret_cast<std::uintptr_t>(h) -
                      reinterpret_cast<std::uintptr_t>(records.first.load(std::memory_order_relaxed));
  if (offset >= records.usablebytes.load(std::memory_order_relaxed) || offset % sizeof(blockrecord) != 0) return nullptr;
  auto* block = reinterpret_cast<blockrecord*>(h);
  return block->tag == kLiveTag ? block : nullptr;
}

// Sets the error for a handle that is not live: nilHandleErr for null, else memWZErr.
void notlive(Handle h);

// The bytes allocated for a block of size bytes: a small one takes its whole class, and even an
// empty one gets an address, so a live handle always has a master pointer.
constexpr Size roomfor(Size size) {
  if (size > kLargestSmall) return size;
  return ((size > 1 ? size : 1) + kClassStep - 1) / kClassStep * kClassStep;
}

inline sizeclass& classof(Size room) { return tables.classes[std::size_t(room / kClassStep - 1)]; }

// A block of the class off its cache; the cache must hold one.
inline Ptr takecached(sizeclass& cached) {
  Ptr block = cached.head;
  std::memcpy(&cached.head, block, sizeof(Ptr));
  --cached.count;
  return block;
}

// Keeps an allocation of that room in its class's cache; false for a large one or a full cache.
inline bool cacheblock(Ptr block, Size room) {
  if (room > kLargestSmall) return false;
  sizeclass& cached = classof(room);
  if (cached.count >= kCachedPerClass) return false;
  std::memcpy(block, &cached.head, sizeof(Ptr));
  cached.head = block;
  ++cached.count;
  return true;
}

// A record off the free queue; the queue must hold one.
inline blockrecord* takequeued() {
  blockrecord* block = tables.freehead;
  tables.freehead = reinterpret_cast<blockrecord*>(block->data);
  if (tables.freehead == nullptr) tables.freetail = nullptr;
  return block;
}

// The record becomes a live handle of the block.
inline Handle makelive(blockrecord* block, Ptr data, Size size, Size room) {
  *block = blockrecord{data, ++tables.editclock, UInt32(size), UInt32(room), kLiveTag, false};
  ++tables.livehandles;
  lasterror = noErr;
  return reinterpret_cast<Handle>(block);
}

// Ends a live handle whose block is given back: only the tag tells a live record (the rest is
// written anew when the record is handed out), and the record joins the back of the queue.
inline void retire(blockrecord* block) {
  block->tag = 0;
  block->data = nullptr;
  if (tables.freetail != nullptr) {
    tables.freetail->data = reinterpret_cast<Ptr>(block);
  } else {
    tables.freehead = block;
  }
  tables.freetail = block;
  --tables.livehandles;
  lasterror = noErr;
}

// The block of a live record passes to a fresh one, which becomes a live handle of it, and the old
// record is retired.
inline Handle passblock(blockrecord* block, blockrecord* fresh) {
  const Handle made = makelive(fresh, block->data, block->size, block->capacity);
  fresh->locked = block->locked;
  retire(block);
  return made;
}

// The whole of NewHandle and NewHandleClear, for what the inline part leaves: large or cleared
// blocks, an empty cache or queue, a simulated shortage, an impossible size.
Handle newhandle(Size size, bool clear);
// The whole of DisposeHandle, for what the inline part leaves: a handle that is not live, a block
// no cache takes.
void disposehandle(Handle h);
// The whole of RenewHandle, for what the inline part leaves: a handle that is not live, an empty
// record queue.
Handle renewhandle(Handle h);

}  // namespace memorylayer

inline OSErr MemError() { return memorylayer::lasterror; }

// A small block from its class's cache and a record off the free queue, while no shortage is
// simulated; anything else is the library's.
inline Handle NewHandle(Size size) {
  using namespace memorylayer;
  if (size >= 0 && size <= kLargestSmall && tables.allocationsBeforeShortage < 0) {
    const Size room = roomfor(size);
    sizeclass& cached = classof(room);
    if (cached.head != nullptr && tables.freehead != nullptr) return makelive(takequeued(), takecached(cached), size, room);
  }
  return newhandle(size, false);
}
inline Handle NewHandleClear(Size size) { return memorylayer::newhandle(size, true); }
inline void DisposeHandle(Handle h) {
  using namespace memorylayer;
  blockrecord* block = liverecord(h);
  if (block == nullptr || !cacheblock(block->data, block->capacity)) return disposehandle(h);
  retire(block);
}
// The block of a live handle under a new handle, which RenewHandle answers; the old handle is
// then dead as though disposed, so a copy of it kept anywhere fails every validity test. The block
// neither moves nor changes: what a holder means to use again is had without an allocation, never
// through a handle someone else may still keep. Null (h unchanged) when h is not live or no record
// can be had. Inline: a block kept for reuse is renewed at every use.
inline Handle RenewHandle(Handle h) {
  using namespace memorylayer;
  blockrecord* block = liverecord(h);
  if (block == nullptr || tables.freehead == nullptr) return renewhandle(h);
  return passblock(block, takequeued());
}
inline Size GetHandleSize(Handle h) {
  if (const memorylayer::blockrecord* block = memorylayer::liverecord(h)) {
    memorylayer::lasterror = noErr;
    return block->size;
  }
  memorylayer::notlive(h);
  return 0;
}
// Keeps the content up to the smaller of the old and new sizes; new bytes are zero. Inline: text
// grown a few bytes at a time stays within its block's room, where nothing moves.
inline void SetHandleSize(Handle h, Size newSize) {
  memorylayer::blockrecord* block = memorylayer::liverecord(h);
  if (block == nullptr || !memorylayer::staysinroom(*block, newSize)) {
    memorylayer::resize(h, newSize);
    return;
  }
  block->changes = ++memorylayer::tables.editclock;
  if (newSize > Size(block->size)) memorylayer::clearpast(*block, newSize);
  block->size = UInt32(newSize);
  memorylayer::lasterror = noErr;
}
// Grows a live handle by count bytes within the room its block already has and answers where the
// new bytes begin, for the caller to fill (they are not cleared); null, with nothing changed, for
// a handle that is not live, a growth its room does not hold, or while a shortage is simulated
// (SetHandleSize then grows it and counts the growth). The answer alone tells which: MemError is
// left as it was either way. Inline: an append of a few bytes to a text is this, a copy and
// nothing else.
inline Ptr GrowHandleInRoom(Handle h, Size count) {
  using namespace memorylayer;
  blockrecord* block = liverecord(h);
  // One unsigned test refuses both a negative count and one the room does not hold.
  if (block == nullptr || UInt64(count) > UInt64(block->capacity - block->size) ||
      tables.allocationsBeforeShortage >= 0)
    return nullptr;
  // A live block always has an address (roomfor): callers' null tests of the answer fold away.
  if (block->data == nullptr) __builtin_unreachable();
  Ptr at = block->data + block->size;
  block->size += UInt32(count);
  block->changes = ++tables.editclock;
  return at;
}
void HLock(Handle h);
void HUnlock(Handle h);
bool HIsLocked(Handle h);
// A count that rises with every call that resizes or edits the block (SetHandleSize to the same
// size too) and never repeats, for this handle or any other (one made anew at a disposed one's
// address included); 0 for a handle that is not live. Code that writes into a block's bytes
// resizes it first, so the count tells whether the content may have changed since it was last read.
inline UInt64 HandleChangeCount(Handle h) {
  const memorylayer::blockrecord* block = memorylayer::liverecord(h);
  return block != nullptr ? block->changes : 0;
}

// *h becomes a new handle holding a copy of the block of *h.
OSErr HandToHand(Handle* h);
// *dst becomes a new handle holding the size bytes at src.
inline OSErr PtrToHand(const void* src, Handle* dst, Size size) {
  if (dst == nullptr || (src == nullptr && size > 0)) {
    memorylayer::lasterror = paramErr;
    return paramErr;
  }
  Handle copy = NewHandle(size);
  if (copy == nullptr) return MemError();
  if (size > 0) std::memcpy(*copy, src, std::size_t(size));
  *dst = copy;
  return noErr;
}
// dst (an existing handle) is resized to size and receives the bytes at src.
OSErr PtrToXHand(const void* src, Handle dst, Size size);
// Appends the block of a to the block of b.
OSErr HandAndHand(Handle a, Handle b);
// Appends size bytes at src to the block of h.
OSErr PtrAndHand(const void* src, Handle h, Size size);

// Searches h from offset for the len1 bytes at ptr1 and replaces them with the len2 bytes at
// ptr2; returns the offset after the replacement, or a negative value when nothing was found.
// ptr1 null: the len1 bytes at offset are the target (len1 < 0: up to the end). ptr2 null: only
// search, returning the offset where ptr1 was found. len2 0: the target is deleted.
Size Munger(Handle h, Size offset, const void* ptr1, Size len1, const void* ptr2, Size len2);

void BlockMove(const void* src, void* dst, Size count);
void BlockMoveData(const void* src, void* dst, Size count);

Ptr NewPtr(Size size);
Ptr NewPtrClear(Size size);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);

inline bool IsHandleValid(Handle h) { return memorylayer::liverecord(h) != nullptr; }
bool IsPointerValid(Ptr p);

// The largest block that could be had now, and the total free memory, both capped at kMaxBlockSize.
Size MaxBlock();
Size FreeMem();

// Number of live handles: leak checks in tests and diagnostics.
long LiveHandleCount();

// Makes every allocation after the next `allowed` ones fail with memFullErr until called again
// with -1. Lets tests reach the memory-shortage paths of callers.
void SimulateMemoryShortage(long allowed);
