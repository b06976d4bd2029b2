// Tagged property store of text records and embedded objects.
#include "textengine/txcollection.h"

#include "platform/core/memory.h"
#include "textengine/txmemory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr Size kItemHeader = 12;

UInt32 wordAt(const char* p) {
  UInt32 v;
  std::memcpy(&v, p, 4);
  return v;
}

// Offset of the item with that owner and tag, or -1.
Size findItem(TXCollection collection, OSType owner, OSType tag, SInt32* size) {
  const Size total = GetHandleSize(collection);
  Size at = 0;
  while (at + kItemHeader <= total) {
    const char* p = *collection + at;
    const SInt32 itemSize = SInt32(wordAt(p + 8));
    if (wordAt(p) == owner && wordAt(p + 4) == tag) {
      *size = itemSize;
      return at;
    }
    at += kItemHeader + itemSize;
  }
  return -1;
}

}  // namespace

OSErr _TXNewCollection(TXCollection* out) { return _TXAllocate(0, 0, out); }

void _TXDisposeCollection(TXCollection* collection) { _TXForgetHandle(collection); }

OSErr _TXCollectionPut(TXCollection collection, OSType owner, OSType tag, SInt32 size, const void* data) {
  if (collection == nullptr) return nilHandleErr;
  if (size < 0) return paramErr;
  _TXCollectionRemove(collection, owner, tag);
  char header[kItemHeader];
  const UInt32 fields[3] = {owner, tag, UInt32(size)};
  std::memcpy(header, fields, sizeof header);
  const Size at = GetHandleSize(collection);
  if (OSErr err = _TXSplice(collection, header, SInt32(kItemHeader), -1)) return err;
  if (OSErr err = _TXSplice(collection, nullptr, size, -1)) {
    SetHandleSize(collection, at);
    return err;
  }
  if (size > 0 && data) std::memcpy(*collection + at + kItemHeader, data, size_t(size));
  return noErr;
}

OSErr _TXCollectionGet(TXCollection collection, OSType owner, OSType tag, SInt32 bufferSize, SInt32* actualSize,
                       void* buffer) {
  if (collection == nullptr) return kTXErrCollectionItemNotFound;
  SInt32 size = 0;
  const Size at = findItem(collection, owner, tag, &size);
  if (at < 0) return kTXErrCollectionItemNotFound;
  if (actualSize) *actualSize = size;
  if (buffer && bufferSize > 0) std::memcpy(buffer, *collection + at + kItemHeader, size_t(std::min(bufferSize, size)));
  return noErr;
}

OSErr _TXCollectionRemove(TXCollection collection, OSType owner, OSType tag) {
  if (collection == nullptr) return kTXErrCollectionItemNotFound;
  SInt32 size = 0;
  const Size at = findItem(collection, owner, tag, &size);
  if (at < 0) return kTXErrCollectionItemNotFound;
  return _TXSplice(collection, nullptr, -SInt32(kItemHeader + size), SInt32(at));
}
