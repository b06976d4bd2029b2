// Memory routines of the text engine.
#include "textengine/txmemory.h"

#include "platform/core/appleevents/descriptors.h"
#include "platform/core/memory.h"
#include "platform/core/draw/region.h"

#include <algorithm>
#include <cstring>

OSErr _TXAllocate(Size size, UInt16 options, Handle* out) {
  *out = (options & kTXAllocClear) ? NewHandleClear(size) : NewHandle(size);
  if (*out == nullptr) return MemError() != noErr ? MemError() : OSErr(memFullErr);
  return noErr;
}

void _TXForgetHandle(Handle* h) {
  Handle block = *h;
  if (block == nullptr) return;
  *h = nullptr;
  if (IsHandleValid(block)) DisposeHandle(block);
}

void _TXForgetRgn(RgnHandle* rgn) {
  RgnHandle region = *rgn;
  if (region == nullptr) return;
  *rgn = nullptr;
  DisposeRgn(region);
}

OSErr _TXCreateNewRgn(RgnHandle* rgn) {
  *rgn = NewRgn();
  return *rgn ? noErr : memFullErr;
}

void _TXReorder(SInt32* a, SInt32* b) {
  if (*a > *b) std::swap(*a, *b);
}

SInt32 _TXPinInRange(SInt32 value, SInt32 low, SInt32 high) { return std::max(low, std::min(value, high)); }

void _TXBlockClr(void* p, Size count) {
  if (count > 0) std::memset(p, 0, size_t(count));
}

Boolean _TXBlockCmp(SInt32 length, const void* a, const void* b) {
  return length <= 0 || std::memcmp(a, b, size_t(length)) == 0;
}

OSErr _TXSplice(Handle h, const void* source, SInt32 delta, SInt32 offset) {
  if (h == nullptr) return nilHandleErr;
  const Size size = GetHandleSize(h);
  if (delta == 0) return noErr;
  if (delta > 0) {
    if (offset == -1) offset = SInt32(size);
    if (offset < 0 || offset > size) return paramErr;
    SetHandleSize(h, size + delta);
    if (MemError() != noErr) return MemError();
    std::memmove(*h + offset + delta, *h + offset, size_t(size - offset));
    if (source) std::memcpy(*h + offset, source, size_t(delta));
    return noErr;
  }
  const Size count = -Size(delta);
  if (offset == -1) offset = SInt32(size - count);
  if (offset < 0 || offset + count > size) return paramErr;
  std::memmove(*h + offset, *h + offset + count, size_t(size - offset - count));
  SetHandleSize(h, size - count);
  return MemError();
}

OSErr _TXCopyAEDescData(const AEDesc* desc, Handle h) {
  if (h == nullptr) return nilHandleErr;
  const Size size = AEGetDescDataSize(desc);
  SetHandleSize(h, size);
  if (OSErr err = MemError()) return err;
  return AEGetDescData(desc, *h, size);
}
