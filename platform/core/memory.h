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

#include "platform/core/mactypes.h"

// The largest block size granted; the stored formats hold sizes in 31 bits.
constexpr Size kMaxBlockSize = 0x7FFFFFFF;

OSErr MemError();

Handle NewHandle(Size size);
Handle NewHandleClear(Size size);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
// Keeps the content up to the smaller of the old and new sizes; new bytes are zero.
void SetHandleSize(Handle h, Size newSize);
void HLock(Handle h);
void HUnlock(Handle h);
bool HIsLocked(Handle h);
// A count that rises with every call that resizes or edits the block (SetHandleSize to the same
// size too) and never repeats, for this handle or any other (one made anew at a disposed one's
// address included); 0 for a handle that is not live. Code that writes into a block's bytes resizes it first, so the count
// tells whether the content may have changed since it was last read.
UInt64 HandleChangeCount(Handle h);

// *h becomes a new handle holding a copy of the block of *h.
OSErr HandToHand(Handle* h);
// *dst becomes a new handle holding the size bytes at src.
OSErr PtrToHand(const void* src, Handle* dst, Size size);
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

bool IsHandleValid(Handle h);
bool IsPointerValid(Ptr p);

// The largest block that could be had now, and the total free memory, both capped at kMaxBlockSize.
Size MaxBlock();
Size FreeMem();

// Number of live handles: leak checks in tests and diagnostics.
long LiveHandleCount();

// Makes every allocation after the next `allowed` ones fail with memFullErr until called again
// with -1. Lets tests reach the memory-shortage paths of callers.
void SimulateMemoryShortage(long allowed);
