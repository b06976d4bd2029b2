// Embedded-object descriptors: release.
#include "textengine/txobjects.h"

#include "platform/core/memory.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txcollection.h"
#include "textengine/txmemory.h"

OSErr _TXFreeObject(TXObjectHandle object) {
  if (object == nullptr) return nilHandleErr;
  TXObjectDesc& desc = **object;
  if (TXHandle owner = desc.owner) {
    if ((*owner)->hoverObject == object) (*owner)->hoverObject = nullptr;
    if (desc.hNext) (**desc.hNext).hPrev = desc.hPrev;
    if (desc.hPrev)
      (**desc.hPrev).hNext = desc.hNext;
    else if ((*owner)->hObjectList == object)
      (*owner)->hObjectList = desc.hNext;
  }
  const TXObjectHandlerEntry* entry = _TXObjectHandlerEntry(object);
  const TXDisposeObjectProcPtr freeRoutine = entry ? entry->freeHandler : nullptr;
  OSErr result = noErr;
  if (freeRoutine) {
    result = freeRoutine(object);
    (**object).hData = nullptr;
  } else {
    _TXForgetHandle(&(**object).hData);
  }
  _TXDisposeCollection(&(**object).properties);
  DisposeHandle(reinterpret_cast<Handle>(object));
  return result;
}
