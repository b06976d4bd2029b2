// The object soup: streaming a range's objects with their positions and recreating them.
#include "textengine/formats/objectsoup.h"

#include "fields/rtfstate.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txarrays.h"
#include "textengine/txmemory.h"
#include "textengine/txobjects.h"
#include "textengine/txruns.h"

#include <cstring>

namespace {

// The entry of a streamed object: header then data.
OSErr streamEntry(TXObjectHandle object, SInt16 destinationKind, SInt32 position, std::string* entry) {
  TXStreamedObject streamed{};
  if (OSErr err = _TXGetStreamedObject(destinationKind, object, &streamed)) return err;
  const Size dataSize = GetHandleSize(streamed.data);
  // Taken after streaming, because the reference points into the object's handle and would go
  // stale if that moved.
  const TXObjectDesc& desc = **object;
  UInt8 header[kTXSoupHeaderSize] = {};
  putbe32(header, UInt32(position));
  putbe32(header + 4, streamed.type);
  putbe32(header + 12, UInt32(dataSize));
  putbe16(header + 16, UInt16(desc.size.v));
  putbe16(header + 18, UInt16(desc.size.h));
  putbe16(header + 20, UInt16(desc.baseline));
  // The entry is copied into a string so the streamed data can be released before the soup is
  // touched.
  entry->assign(reinterpret_cast<const char*>(header), sizeof header);
  entry->append(*streamed.data, size_t(dataSize));
  _TXReleaseStreamedObject(&streamed);
  return noErr;
}

// Visits the entries of a soup from byte `from` to byte `to`: visit(entry offset, data size).
// An entry whose header or data runs past `to` ends the walk with kTXErrMalformedData.
template <typename Visit>
OSErr walkSoup(Handle soup, Size from, Size to, Visit visit) {
  // The soup is dereferenced afresh on each round, since visit may move memory. It may change an
  // entry's fields but must not resize the soup, as the end is fixed beforehand.
  for (Size at = from; at < to;) {
    if (to - at < kTXSoupHeaderSize) return kTXErrMalformedData;
    const SInt32 dataSize = getbe32s(*soup + at + 12);
    // Compared by subtraction so that a huge size cannot overflow: with 30 bytes left, at most 6
    // can be data.
    if (dataSize < 0 || dataSize > to - at - kTXSoupHeaderSize) return kTXErrMalformedData;
    if (OSErr err = visit(at, dataSize)) return err;
    at += kTXSoupHeaderSize + dataSize;
  }
  return noErr;
}

}  // namespace

// A null object adds nothing and counts as success. The entry is complete before the soup grows,
// so a streaming failure leaves the soup unchanged.
OSErr _TXAppendObjectToSoup(Handle soup, TXObjectHandle object, SInt16 destinationKind, SInt32 position) {
  if (object == nullptr) return noErr;
  std::string entry;
  if (OSErr err = streamEntry(object, destinationKind, position, &entry)) return err;
  return PtrAndHand(entry.data(), soup, Size(entry.size()));
}

// With a null object no entry is inserted, but the existing positions still shift.
OSErr _TXPrependObjectToSoup(Handle soup, TXObjectHandle object, SInt32 shift) {
  std::string entry;
  if (object)
    if (OSErr err = streamEntry(object, kTXDestObjectStream, 0, &entry)) return err;
  if (OSErr err = _TXSplice(soup, entry.data(), SInt32(entry.size()), 0)) return err;
  // Starts behind the new entry, which keeps position 0. With shift 1, old positions 0 and 5
  // become 1 and 6.
  return walkSoup(soup, Size(entry.size()), GetHandleSize(soup), [&](Size at, SInt32) {
    putbe32(*soup + at, UInt32(getbe32s(*soup + at) + shift));
    return OSErr(noErr);
  });
}

OSErr _TXBuildSoup(SInt32 start, SInt32 end, Handle soup, SInt16 destinationKind, TXHandle rec) {
  SetHandleSize(soup, 0);
  if (OSErr err = MemError()) return err;
  TXObjectHandle object = nullptr;
  // The search looks beyond the offset it is given, so it begins at start - 1 to include an object
  // at start itself. A negative result means no more objects.
  for (SInt32 offset = TXFindNextObject(start - 1, &object, rec); offset >= 0 && offset < end;
       offset = TXFindNextObject(offset, &object, rec))
    if (OSErr err = _TXAppendObjectToSoup(soup, object, destinationKind, offset - start)) return err;
  return noErr;
}

OSErr _TXApplySoup(SInt32 start, Handle soup, TXHandle rec) {
  if (soup == nullptr) return nilHandleErr;
  const UInt16 allocation = ((*rec)->features & FeatureBit(featureUseTempMem)) ? kTXAllocTempFirst : 0;
  return walkSoup(soup, 0, GetHandleSize(soup), [&](Size at, SInt32 dataSize) -> OSErr {
    const auto* header = reinterpret_cast<const UInt8*>(*soup + at);
    const SInt64 offset = SInt64(start) + getbe32s(header);
    // Returning noErr drops only this entry; the walk goes on with the next.
    if (offset < 0 || offset >= (*rec)->textLength || TXTextPtr(rec)[offset] != kTXObjectCharacter) return noErr;
    // These values are copied out before the allocation, which may move the soup and leave the
    // header pointer stale.
    const OSType type = getbe32(header + 4);
    const Point size{getbe16s(header + 16), getbe16s(header + 18)};
    const SInt16 baseline = getbe16s(header + 20);
    Handle data = nullptr;
    if (OSErr err = _TXAllocate(dataSize, allocation, &data)) return err;
    std::memcpy(*data, *soup + at + kTXSoupHeaderSize, size_t(dataSize));
    TXObjectHandle object = nullptr;
    // If creation fails the data still belongs to this routine and is freed here; afterwards only
    // the object is freed.
    if (OSErr err = _TXNewObject(type, data, SInt32(offset), rec, &object)) {
      _TXForgetHandle(&data);
      return err;
    }
    // While RTF is being parsed, the size and baseline set at creation are kept instead of the
    // entry's.
    if (!parsingRTF()) {
      (**object).size = size;
      (**object).baseline = baseline;
    }
    TXStyleAttributes carrier{};
    carrier.tsObject = object;
    // The object is attached through the style of its single character. An error here ends the
    // walk, and objects attached earlier stay in the text.
    const OSErr err = _TXSetStyleRange(SInt32(offset), SInt32(offset) + 1, kTXCopyObject, &carrier, rec);
    if (err) _TXFreeObject(object);
    return err;
  });
}
