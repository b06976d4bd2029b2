// The evaluator's stack of expression slots.
#include "script/exprstack.h"

#include "platform/core/memory.h"
#include "values/guardedalloc.h"

short initexprstack() {
  mainglobals.exprdepth = -1;
  if (mainglobals.exprstack != nullptr) return 0;
  mainglobals.exprstack = NewPtrClear(Size(sizeof(exprslot)) * kExprSlots);
  return mainglobals.exprstack == nullptr ? kErrNoMemory : 0;
}
