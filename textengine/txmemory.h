// Memory routines of the text engine: allocation with options, forgetting handles and regions,
// splicing bytes into blocks, and small value helpers.
#pragma once

#include "textengine/txtypes.h"

// Allocation options of _TXAllocate.
enum : UInt16 { kTXAllocClear = 1, kTXAllocTempFirst = 2 };

// Stores a new block (null on failure) and returns the allocation error. There is one heap
// here, so "temporary memory first" takes the block from it directly.
OSErr _TXAllocate(Size size, UInt16 options, Handle* out);
// Clears the variable, then releases the block; a block that is no longer live is left alone.
void _TXForgetHandle(Handle* h);
template <typename T>
void _TXForgetHandle(T** block) {
  Handle h = reinterpret_cast<Handle>(*block);
  *block = nullptr;
  _TXForgetHandle(&h);
}
void _TXForgetRgn(RgnHandle* rgn);
OSErr _TXCreateNewRgn(RgnHandle* rgn);
// Routine references need no release.
inline void _TXForgetUPP(void*) {}

void _TXReorder(SInt32* a, SInt32* b);
SInt32 _TXPinInRange(SInt32 value, SInt32 low, SInt32 high);
void _TXBlockClr(void* p, Size count);
// True when the two blocks hold the same bytes (and for a length of 0 or less).
Boolean _TXBlockCmp(SInt32 length, const void* a, const void* b);

// delta > 0 opens delta bytes at offset (-1: the end), copied from source when given; delta < 0
// removes -delta bytes at offset (-1: the last -delta bytes). paramErr for an offset outside the
// block before anything changes; resizing errors are returned.
OSErr _TXSplice(Handle h, const void* source, SInt32 delta, SInt32 offset);

struct AEDesc;
// Sizes the handle to the descriptor's data and copies it in; nilHandleErr for a null handle.
OSErr _TXCopyAEDescData(const AEDesc* desc, Handle h);
