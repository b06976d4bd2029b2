// One drag item into a text record.
#include "textengine/editing/txdrop.h"

#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txdrag.h"
#include "textengine/editing/txedit.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txmemory.h"

namespace {

// Checks whether a record can take a drag and puts one item's data into the text. TXCanAcceptDrag
// merely asks which flavors exist, while _TXReceiveDragItem fetches data through _TXExtractFlavor
// and _TXGetFlavor, where the record's translate-drag hook can supply a missing flavor. Text goes
// in through TXPut, anything else as an embedded object. Fetched handles belong to this code and
// are released after use, except the data of an object that was inserted.
constexpr OSErr kNothingUsable = -1852;

// The item's flavor fetched into a new handle at the offset.
struct Fetcher {
  DragRef drag;
  DragItemRef item;
  SInt32 offset;
  TXHandle rec;
  OSErr operator()(FlavorType type, Handle* out) const {
    const UInt16 options = featureOn(rec, featureUseTempMem) ? kTXAllocTempFirst : 0;
    return _TXExtractFlavor(drag, item, type, options, out, offset, rec);
  }
};

// The handles one drop fetched, released when it ends.
struct Fetched {
  // Parallel to handles: entry i of both describes the same flavor, as TXPut expects.
  std::vector<FlavorType> types;
  std::vector<Handle> handles;
  ~Fetched() {
    for (Handle& h : handles) _TXForgetHandle(&h);
  }
};

// Takes over the handle and releases it whether or not the put works. The equal offsets make it a
// pure insertion, and the byte-order option has a leading mark read and dropped.
OSErr putUnicode(Handle unicode, SInt32 dropOffset, TXHandle rec) {
  const OSErr put = TXPut(dropOffset, dropOffset, *unicode, SInt32(GetHandleSize(unicode)), kTXEncodingUnicode,
                          putOptionByteOrder, 0, nullptr, nullptr, rec);
  DisposeHandle(unicode);
  return put;
}

}  // namespace

Boolean TXCanAcceptDrag(DragRef drag, TXHandle rec) {
  if (featureOn(rec, featureReadOnly)) return false;
  UInt16 items = 0;
  if (CountDragItems(drag, &items) != noErr) return false;
  // One item without a usable flavor refuses the whole drag.
  for (UInt16 i = 1; i <= items; ++i) {
    DragItemRef item = 0;
    if (GetDragItemReferenceNumber(drag, i, &item) != noErr) return false;
    FlavorFlags flags = 0;
    if (GetFlavorFlags(drag, item, fourcc("TEXT"), &flags) == noErr) continue;
    if (GetFlavorFlags(drag, item, fourcc("utxt"), &flags) == noErr) continue;
    bool found = false;
    OSType type = 0;
    // Object types are tried by index until _TXGetIndObjectType reports an error, which marks the
    // end of the list.
    for (SInt32 k = 0; !found && _TXGetIndObjectType(k, &type, rec) == noErr; ++k)
      found = GetFlavorFlags(drag, item, type, &flags) == noErr;
    if (!found) return false;
  }
  return true;
}

Boolean _TXIsEngineOriginatedDrag(DragRef drag, TXHandle rec) {
  DragItemRef item = 0;
  if (GetDragItemReferenceNumber(drag, 1, &item) != noErr) return false;
  UInt8 bytes[4] = {};
  Size size = 4;
  // Any size other than 4 means this is not the serial. A drag from another record yields a
  // different record, so it is handled as a copy from outside.
  if (GetFlavorDataSize(drag, item, kTXPrivateDragFlavor, &size) != noErr || size != 4) return false;
  if (GetFlavorData(drag, item, kTXPrivateDragFlavor, bytes, &size, 0) != noErr) return false;
  return _TXRecordOfDragSerial(getbe32(bytes)) == rec;
}

OSErr _TXGetFlavor(DragRef drag, DragItemRef item, FlavorType type, Handle data, SInt32 dropOffset, TXHandle rec) {
  FlavorFlags flags = 0;
  if (const OSErr err = GetFlavorFlags(drag, item, type, &flags); err != noErr) {
    // Just the missing-flavor error reaches the hook; other errors go straight back to the caller.
    if (err == kNothingUsable && (*rec)->translateDragHook != nullptr)
      return (*rec)->translateDragHook(drag, item, type, data, dropOffset, rec);
    return err;
  }
  // A null handle asks about presence alone, so no data is read.
  if (data == nullptr) return noErr;
  Size size = 0;
  if (const OSErr err = GetFlavorDataSize(drag, item, type, &size); err != noErr) return err;
  SetHandleSize(data, size);
  // SetHandleSize returns nothing, so a failed resize shows up in MemError and must be caught
  // before bytes are written.
  if (const OSErr err = MemError(); err != noErr) return err;
  return GetFlavorData(drag, item, type, *data, &size, 0);
}

OSErr _TXExtractFlavor(DragRef drag, DragItemRef item, FlavorType type, UInt16 allocationOptions, Handle* data,
                       SInt32 dropOffset, TXHandle rec) {
  *data = nullptr;
  Handle h = nullptr;
  // Starts at size 0; _TXGetFlavor resizes it once the flavor's size is known.
  if (const OSErr err = _TXAllocate(0, allocationOptions, &h); err != noErr) return err;
  if (const OSErr err = _TXGetFlavor(drag, item, type, h, dropOffset, rec); err != noErr) {
    _TXForgetHandle(&h);
    return err;
  }
  *data = h;
  return noErr;
}

// Another program's Unicode goes in before its Mac Roman when only another script holds some of
// its characters, as a paste takes it.
OSErr _TXReceiveDragItem(DragRef drag, DragItemRef item, SInt32 dropOffset, TXHandle rec) {
  const Fetcher fetch{drag, item, dropOffset, rec};
  Handle unicode = nullptr;
  const OSErr unicodeErr = fetch(fourcc("utxt"), &unicode);
  // putUnicode releases the handle, so it must not be touched after this return.
  if (unicodeErr == noErr && _TXHoldsOtherScriptText(unicode)) return putUnicode(unicode, dropOffset, rec);
  Handle text = nullptr;
  if (fetch(fourcc("TEXT"), &text) == noErr) {
    // TEXT wins from here on, and the Unicode fetched for the script test is no longer needed.
    if (unicode) DisposeHandle(unicode);
    Fetched flavors;
    if (!featureOn(rec, featureMonoStyled)) {
      const auto walk = _TXPasteLookup();
      // Each step names the next one for both outcomes, so finding one format can skip its
      // alternatives. A flavor of 0 ends the walk, and a fetch that fails for any reason counts as
      // absent.
      for (SInt16 i = 0; walk[std::size_t(i)].flavor != 0;) {
        const TXPasteStep& step = walk[std::size_t(i)];
        Handle h = nullptr;
        const bool present = fetch(step.flavor, &h) == noErr;
        if (present) {
          flavors.types.push_back(step.flavor);
          flavors.handles.push_back(h);
        }
        i = present ? step.ifPresent : step.ifAbsent;
      }
    }
    // The flavor handles are lent to TXPut; Fetched releases them when this block ends.
    const OSErr err = TXPut(dropOffset, dropOffset, *text, SInt32(GetHandleSize(text)), kTXEncodingMultiRun, 0,
                            UInt32(flavors.types.size()), flavors.types.data(), flavors.handles.data(), rec);
    DisposeHandle(text);
    return err;
  }
  if (unicodeErr == noErr) return putUnicode(unicode, dropOffset, rec);
  // An error other than a missing flavor is reported instead of going on to objects, though a
  // usable TEXT has already hidden it above.
  if (unicodeErr != kNothingUsable) return unicodeErr;
  if (!GetAllowObjectsFlag(rec)) return kNothingUsable;
  OSType type = 0;
  // Registration order decides: the first type the item carries is used, and if its insertion
  // fails no later type is tried.
  for (SInt32 i = 0; _TXGetIndObjectType(i, &type, rec) == noErr; ++i) {
    Handle data = nullptr;
    const OSErr err = fetch(type, &data);
    if (err == kNothingUsable) continue;
    if (err != noErr) return err;
    const OSErr inserted = _TXInsertObjectAtOffset(dropOffset, type, data, Point{0, 0}, rec);
    if (inserted != noErr) DisposeHandle(data);  // on success the object owns it
    return inserted;
  }
  return kNothingUsable;
}
