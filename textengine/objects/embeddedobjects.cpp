// Embedded objects: creation, insertion, and the handler dispatch with its defaults.
#include "textengine/objects/embeddedobjects.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txmemory.h"
#include "textengine/txobjects.h"
#include "textengine/txruns.h"

#include <array>

namespace {

constexpr Point kDefaultObjectSize{32, 32};

// The entry of the type in the record's table, else in the global one.
void findHandler(OSType objectType, TXHandle rec, Handle* table, SInt32* index) {
  *table = nullptr;
  *index = -1;
  for (Handle candidate : std::array<Handle, 2>{(*rec)->hObjectHandlers, _txGlobalObjectHandlerTable}) {
    const SInt32 found = _TXLookupObjectType(candidate, objectType);
    if (found >= 0) {
      *table = candidate;
      *index = found;
      return;
    }
  }
}

// After every object at or before its offset; found from the end, where reading appends.
void linkObject(TXObjectHandle object, TXHandle rec) {
  const SInt32 offset = (**object).offset;
  TXObjectHandle next = (*rec)->hObjectSentinel;
  while ((**next).hPrev && (**(**next).hPrev).offset > offset) next = (**next).hPrev;
  TXObjectHandle prev = (**next).hPrev;
  (**object).hNext = next;
  (**object).hPrev = prev;
  (**next).hPrev = object;
  if (prev)
    (**prev).hNext = object;
  else
    (*rec)->hObjectList = object;
}

// A descriptor for the type with its handlers found, not yet made by them nor linked.
OSErr allocateObject(OSType objectType, Handle dataHandle, SInt32 offset, TXHandle rec, TXObjectHandle* object) {
  *object = nullptr;
  Handle block = nullptr;
  if (OSErr err = _TXAllocate(sizeof(TXObjectDesc), kTXAllocClear, &block)) return err;
  auto made = reinterpret_cast<TXObjectHandle>(block);
  TXObjectDesc& desc = **made;
  desc.objectType = objectType;
  desc.hData = dataHandle;
  desc.offset = offset;
  desc.owner = rec;
  desc.size = kDefaultObjectSize;
  findHandler(objectType, rec, &desc.hHandlerTable, &desc.handlerIndex);
  if (const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(made)) (**made).refCon = entry->refCon;
  *object = made;
  return noErr;
}

// The type's 'new ' handler makes the object, which then joins the record's list; a refusal
// leaves the descriptor unlinked, to the caller.
OSErr makeObject(TXObjectHandle object, TXHandle rec) {
  if (const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(object)) {
    if (TXNewObjectProcPtr routine = entry->newHandler) {
      Point size = (**object).size;
      if (OSErr err = routine(&size, object)) return err;
      (**object).size = size;
    }
  }
  linkObject(object, rec);
  return noErr;
}

}  // namespace

OSErr _TXNewObject(OSType objectType, Handle dataHandle, SInt32 offset, TXHandle rec, TXObjectHandle* object) {
  TXObjectHandle made = nullptr;
  if (OSErr err = allocateObject(objectType, dataHandle, offset, rec, &made)) return err;
  if (OSErr err = makeObject(made, rec)) {
    DisposeHandle(reinterpret_cast<Handle>(made));
    return err;
  }
  *object = made;
  return noErr;
}

// The placeholder's run takes the descriptor before the handler makes the object: once the
// handler has taken the data in there is no giving it back, so nothing may fail after it.
OSErr _TXInsertObjectAtOffset(SInt32 offset, OSType objectType, Handle dataHandle, Point size, TXHandle rec) {
  offset = _TXPinInRange(offset, 0, (*rec)->textLength);
  const SInt32 lengthBefore = (*rec)->textLength;
  // The placeholder can be in even when its typing style could not be applied.
  OSErr err = _TXInsertText(offset, &kTXObjectCharacter, 1, rec);
  TXObjectHandle object = nullptr;
  // No data until it is made: the style step must not read the caller's data as the object's.
  if (err == noErr) err = allocateObject(objectType, nullptr, offset, rec, &object);
  if (err == noErr) {
    TXStyleAttributes carrier{};
    carrier.tsObject = object;
    // A one-byte range is styled whole or not at all, so a failure leaves no run holding it.
    err = _TXSetStyleRange(offset, offset + 1, kTXCopyObject | kTXCopyUnderline, &carrier, rec);
    if (err) {
      DisposeHandle(reinterpret_cast<Handle>(object));
    } else {
      (**object).hData = dataHandle;
      err = makeObject(object, rec);
      if (err == noErr && (size.v != 0 || size.h != 0)) (**object).size = size;
      if (err) {
        // Never made: the placeholder's removal frees the descriptor alone, calling no handler.
        (**object).hData = nullptr;
        (**object).hHandlerTable = nullptr;
        (**object).handlerIndex = -1;
      }
    }
  }
  // A creation that failed must not leave a placeholder behind.
  if (err && (*rec)->textLength > lengthBefore) _TXDeleteRange(offset, offset + 1, rec);
  return err;
}

OSErr _TXDrawObject(TXObjectHandle object) {
  PenState saved;
  GetPenState(&saved);
  const TXObjectDesc& desc = **object;
  const SInt16 bottom = SInt16(saved.pnLoc.v - desc.baseline);
  const Rect box{SInt16(bottom - desc.size.v), saved.pnLoc.h, bottom, SInt16(saved.pnLoc.h + desc.size.h)};
  OSErr result = noErr;
  if (desc.hHandlerTable == nullptr) {
    PenNormal();
    FrameRect(&box);
  } else if (const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(object); entry && entry->drawHandler) {
    result = entry->drawHandler(&box, object);
  }
  saved.pnLoc.h = SInt16(saved.pnLoc.h + (**object).size.h);
  SetPenState(&saved);
  return result;
}

Boolean _TXClickObject(Point hitPoint, UInt16 modifiers, UInt32 clickTime, TXObjectHandle object) {
  const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(object);
  return entry && entry->clickHandler ? entry->clickHandler(hitPoint, modifiers, clickTime, object) : false;
}

Boolean _TXHoverObject(SInt16 mode, Point mousePoint, RgnHandle cursorRegion, TXObjectHandle object) {
  const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(object);
  return entry && entry->hoverHandler && entry->hoverHandler(mode, mousePoint, cursorRegion, object) == noErr;
}

OSErr _TXStreamObject(SInt16 destinationKind, FlavorType* flavorType, Handle* data, Boolean* dispose,
                      TXObjectHandle object) {
  *dispose = true;
  *flavorType = (**object).objectType;
  if (const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(object); entry && entry->streamHandler) {
    const OSErr err = entry->streamHandler(destinationKind, flavorType, data, object);
    if (err != kTXErrUseOwnData) return err;
  }
  if (Handle own = (**object).hData) {
    _TXForgetHandle(data);
    *data = own;
    *dispose = false;
  }
  *flavorType = (**object).objectType;
  return noErr;
}

OSErr _TXGetStreamedObject(SInt16 destinationKind, TXObjectHandle object, TXStreamedObject* streamed) {
  *streamed = TXStreamedObject{0, nullptr, true};
  if (OSErr err = _TXAllocate(0, kTXAllocTempFirst, &streamed->data)) return err;
  const OSErr err = _TXStreamObject(destinationKind, &streamed->type, &streamed->data, &streamed->dispose, object);
  if (err) _TXReleaseStreamedObject(streamed);
  return err;
}

void _TXReleaseStreamedObject(TXStreamedObject* streamed) {
  if (streamed->dispose) _TXForgetHandle(&streamed->data);
  streamed->data = nullptr;
}
