// The evaluator's stack of expression slots.
#include "script/exprstack.h"

#include "platform/core/memory.h"
#include "values/guardedalloc.h"

short initexprstack() {
  mainglobals.exprdepth = -1;
  if (mainglobals.workbuffer != nullptr) return 0;
  mainglobals.workbuffer = NewPtrClear(Size(sizeof(exprslot)) * kExprSlots);
  return mainglobals.workbuffer == nullptr ? kErrNoMemory : 0;
}
