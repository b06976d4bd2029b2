// Keyed descriptor streams: writing into a growing handle, reading in place with every size checked.
#include "textengine/formats/keyedstream.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes a nested list and record stream into a handle and reads it back in place. The writer
// keeps the start offset of each open container on a small stack, so every record or keyed value
// can raise the count and size of the container it lands in at once. That fixes the order of
// calls: open, open the list, open a record, write its values, close. The reader turns a
// descriptor into the bounds of a container and walks the items from the first. Descriptors hold
// offsets, not pointers, so they outlast a move of the handle.
constexpr UInt32 kStreamHeaderSize = 24;
constexpr UInt32 kRecordHeaderSize = 16;
constexpr UInt32 kKeyedHeaderSize = 12;
constexpr UInt32 kGrowthStep = 256;
// Must equal the length of TXStream::containers, which pushContainer indexes up to kMaxDepth - 1.
constexpr int kMaxDepth = 4;

// ---- writing ----

OSErr reserve(TXStream* s, UInt32 bytes) {
  // The position never passes the capacity, so this unsigned subtraction cannot wrap.
  if (s->capacity - s->position >= bytes) return noErr;
  // Rounds up to whole growth steps in 64 bits: position 250 plus 20 bytes gives 525 / 256 * 256 =
  // 512.
  const UInt64 wanted = (UInt64(s->position) + bytes + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
  if (wanted > UInt64(kMaxBlockSize)) return memFullErr;
  // Resizing may move the block, so any pointer obtained from at() before this is stale.
  SetHandleSize(s->output, Size(wanted));
  if (OSErr err = MemError()) return err;
  s->capacity = UInt32(wanted);
  return noErr;
}

// The position advances only after the copy, so a failed reserve leaves it where it was. The
// source must not lie inside the output handle, which may move.
OSErr append(TXStream* s, const void* bytes, UInt32 count) {
  if (count == 0) return noErr;
  if (OSErr err = reserve(s, count)) return err;
  std::memcpy(*s->output + s->position, bytes, count);
  s->position += count;
  return noErr;
}

UInt8* at(TXStream* s, UInt32 offset) { return reinterpret_cast<UInt8*>(*s->output) + offset; }

void addTo(UInt8* field, UInt32 delta) { putbe32(field, getbe32(field) + delta); }

// Call this before appending the container's header: the current position becomes the container's
// start, from which its count and size fields are found later.
OSErr pushContainer(TXStream* s) {
  if (s->depth + 1 >= kMaxDepth) return paramErr;
  s->containers[++s->depth] = s->position;
  return noErr;
}

// ---- reading ----

UInt32 handleSize(Handle h) { return h ? UInt32(std::min<Size>(GetHandleSize(h), kMaxBlockSize)) : 0; }
const UInt8* bytesOf(Handle h) { return reinterpret_cast<const UInt8*>(*h); }
// Works in 64 bits and clamps, so an end near the 32-bit limit cannot wrap to a small offset. 37
// gives 38, and 38 stays.
UInt32 roundEven(UInt64 offset) { return UInt32(std::min<UInt64>((offset + 1) & ~UInt64(1), 0xFFFFFFFF)); }

// Where a container keeps its count and reserved word, where its items begin and end, and
// whether a key precedes each item.
struct Container {
  UInt32 countAt;
  UInt32 reservedAt;
  UInt32 first;
  UInt32 end;
  bool keyed;
};

// Offset 0 selects the top-level list, which ends with the handle; any other offset is a record
// with its own size. A record at 24 with data size 24 has its first key at 40 and ends at 24 + 8 +
// 24 = 56, room for one 4-byte value.
OSErr containerOf(const TXDataDesc* desc, bool keyed, Container* c) {
  const UInt32 size = handleSize(desc->handle);
  if (desc->offset == 0) {
    if (size < kStreamHeaderSize) return kTXErrMalformedData;
    *c = Container{16, 20, kStreamHeaderSize, size, keyed};
    return noErr;
  }
  if (UInt64(desc->offset) + kRecordHeaderSize > size) return kTXErrMalformedData;
  // A data size below 8 puts the end before the first item. Callers cope with that: the count
  // check sees no room, and the item walk fails its first bounds test.
  const UInt64 end = UInt64(desc->offset) + 8 + getbe32(bytesOf(desc->handle) + desc->offset + 4);
  if (end > size) return kTXErrMalformedData;
  *c = Container{desc->offset + 8, desc->offset + 12, desc->offset + kRecordHeaderSize, UInt32(end), keyed};
  return noErr;
}

bool isContainer(OSType type) { return type == kTXTypeList || type == kTXTypeRecord; }

}  // namespace

// ---- writer ----

OSErr _TXStream_Open(Handle output, TXStream* stream) {
  *stream = TXStream{};
  // With -1 the first container pushed takes slot 0.
  stream->depth = -1;
  if (output == nullptr) return nilHandleErr;
  stream->output = output;
  return noErr;
}

OSErr _TXStream_OpenList(TXStream* stream) {
  if (OSErr err = pushContainer(stream)) return err;
  UInt8 header[kStreamHeaderSize] = {};
  putbe32(header + 8, kStreamHeaderSize);
  putbe32(header + 12, kTXTypeList);
  return append(stream, header, sizeof header);
}

OSErr _TXStream_OpenRecord(TXStream* stream, OSType type) {
  if (stream->depth < 0) return paramErr;
  // 16 is where the top-level list keeps its count, so the list must be the innermost open
  // container here.
  addTo(at(stream, stream->containers[stream->depth] + 16), 1);
  if (OSErr err = pushContainer(stream)) return err;
  UInt8 header[kRecordHeaderSize] = {};
  putbe32(header, type);
  // An empty record already counts 8 bytes: its key count and reserved word follow the size field.
  putbe32(header + 4, 8);
  return append(stream, header, sizeof header);
}

OSErr _TXStream_WriteKeyDesc(TXStream* stream, OSType key, OSType valueType, const void* value, UInt32 size) {
  if (stream->depth < 0) return paramErr;
  UInt8 header[kKeyedHeaderSize];
  putbe32(header, key);
  putbe32(header + 4, valueType);
  putbe32(header + 8, size);
  if (OSErr err = append(stream, header, sizeof header)) return err;
  if (OSErr err = append(stream, value, size)) return err;
  // The pad keeps the next key at an even offset. The size field written above excludes it, but
  // the record's data size includes it.
  if (size & 1) {
    const UInt8 pad = 0;
    if (OSErr err = append(stream, &pad, 1)) return err;
  }
  // The address is taken only after the appends, since each of them may move the handle.
  UInt8* record = at(stream, stream->containers[stream->depth]);
  // A 3-byte value adds 12 + 3 + 1 = 16, taking a fresh record's size from 8 to 24.
  addTo(record + 4, kKeyedHeaderSize + size + (size & 1));
  addTo(record + 8, 1);
  return noErr;
}

// Nothing needs patching on close because counts and sizes are kept current while writing. A
// surplus close is ignored.
OSErr _TXStream_CloseRecord(TXStream* stream) {
  if (stream->depth >= 0) --stream->depth;
  return noErr;
}

OSErr _TXStream_CloseList(TXStream* stream) { return _TXStream_CloseRecord(stream); }

OSErr _TXStream_Close(TXStream* stream) {
  if (stream == nullptr || stream->output == nullptr) return nilHandleErr;
  // The handle was grown in whole steps, so the unused tail is cut off here. Clearing the output
  // afterwards makes a second close return nilHandleErr.
  SetHandleSize(stream->output, Size(stream->position));
  const OSErr err = MemError();
  stream->output = nullptr;
  stream->capacity = stream->position = 0;
  return err;
}

// ---- reader ----

OSErr _TXDataDesc_CountItems(const TXDataDesc* desc, UInt32* count) {
  *count = 0;
  if (!isContainer(desc->type)) return kTXErrWrongDescriptor;
  Container c{};
  if (OSErr err = containerOf(desc, desc->type == kTXTypeRecord, &c)) return err;
  const UInt32 n = getbe32(bytesOf(desc->handle) + c.countAt);
  // Every item takes at least 12 bytes: a count beyond that is a stream claiming more than it holds.
  if (UInt64(n) * kKeyedHeaderSize > c.end - std::min(c.first, c.end)) return kTXErrMalformedData;
  *count = n;
  return noErr;
}

OSErr _TXDataDesc_GetNthItem(const TXDataDesc* desc, UInt32 index, OSType* key, TXDataDesc* item) {
  if (!isContainer(desc->type)) return kTXErrWrongDescriptor;
  Container c{};
  if (OSErr err = containerOf(desc, desc->type == kTXTypeRecord, &c)) return err;
  const UInt8* p = bytesOf(desc->handle);
  if (getbe32(p + c.reservedAt) != 0) return kTXErrBadContainer;
  if (index >= getbe32(p + c.countAt)) return kTXErrNotFound;
  UInt32 pos = c.first;
  // The loop needs no end condition: index is below the count, and every step either fails a
  // bounds check or moves forward by at least 8 bytes.
  for (UInt32 i = 0;; ++i) {
    OSType itemKey = 0;
    if (c.keyed) {
      if (UInt64(pos) + 4 > c.end) return kTXErrMalformedData;
      itemKey = getbe32(p + pos);
      // Steps over the key so that the returned descriptor points at the type field, as it does
      // for list items.
      pos += 4;
    }
    if (UInt64(pos) + 8 > c.end) return kTXErrMalformedData;
    // Summed in 64 bits so that a huge size field fails the check below instead of wrapping past
    // it.
    const UInt64 itemEnd = UInt64(pos) + 8 + getbe32(p + pos + 4);
    if (itemEnd > c.end) return kTXErrMalformedData;
    if (i == index) {
      *item = TXDataDesc{getbe32(p + pos), desc->handle, pos};
      if (key) *key = itemKey;
      return noErr;
    }
    pos = roundEven(itemEnd);
  }
}

// The first of several equal keys wins. Each lookup walks again from the first item, so the cost
// grows with the square of the key count, and a damaged item ahead of the key gives its error
// instead of kTXErrNotFound.
OSErr _TXDataDesc_GetKeyItem(const TXDataDesc* desc, OSType key, TXDataDesc* item) {
  if (desc->type != kTXTypeRecord) return kTXErrWrongDescriptor;
  Container c{};
  if (OSErr err = containerOf(desc, true, &c)) return err;
  const UInt8* p = bytesOf(desc->handle);
  if (getbe32(p + c.reservedAt) != 0) return kTXErrBadContainer;
  const UInt32 count = getbe32(p + c.countAt);
  for (UInt32 i = 0; i < count; ++i) {
    OSType itemKey = 0;
    TXDataDesc found{};
    if (OSErr err = _TXDataDesc_GetNthItem(desc, i, &itemKey, &found)) return err;
    if (itemKey == key) {
      *item = found;
      return noErr;
    }
  }
  return kTXErrNotFound;
}

// For offset 0 the result is the whole stream, header included. An item with an empty value gives
// a non-null pointer and size 0, so null is what marks data that does not fit.
const void* _TXDataDesc_GetData(const TXDataDesc* desc, UInt32* size) {
  if (size) *size = 0;
  if (desc->handle == nullptr) return nullptr;
  const UInt32 total = handleSize(desc->handle);
  if (desc->offset == 0) {
    if (size) *size = total;
    return *desc->handle;
  }
  if (UInt64(desc->offset) + 8 > total) return nullptr;
  const UInt32 length = getbe32(bytesOf(desc->handle) + desc->offset + 4);
  if (UInt64(desc->offset) + 8 + length > total) return nullptr;
  if (size) *size = length;
  return bytesOf(desc->handle) + desc->offset + 8;
}

void _TXDataDesc_CopyData(const TXDataDesc* desc, UInt32* size, void* buffer, UInt32 capacity) {
  UInt32 length = 0;
  const void* data = _TXDataDesc_GetData(desc, &length);
  if (size) *size = length;
  if (buffer && data) std::memcpy(buffer, data, std::min(length, capacity));
}

// Clearing first matters because the copy leaves the buffer untouched when the data does not fit
// the handle. A longer value is cut at length.
void _TXDataDesc_ReadFixed(const TXDataDesc* desc, void* buffer, UInt32 length) {
  std::memset(buffer, 0, length);
  _TXDataDesc_CopyData(desc, nullptr, buffer, length);
}
