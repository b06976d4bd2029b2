// Embedded-object descriptors: release.
#include "textengine/txobjects.h"

#include "platform/core/memory.h"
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
  TXDisposeObjectProcPtr freeRoutine = nullptr;
  if (desc.hHandlerTable && desc.handlerIndex >= 0 &&
      Size(desc.handlerIndex + 1) * Size(sizeof(TXObjectHandlerEntry)) <= GetHandleSize(desc.hHandlerTable))
    freeRoutine = reinterpret_cast<TXObjectHandlerEntry*>(*desc.hHandlerTable)[desc.handlerIndex].freeHandler;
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
