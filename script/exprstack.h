// The evaluator's stack of expression slots: one block of 100 slots kept in the global record,
// with the number of the last slot in use beside it.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/globals.h"
#include "values/fred.h"

struct exprslot {
  SInt16 token;  // the operator of an operator slot
  fred value;    // an operand's value; class 9 (released) in an operator slot
};

inline constexpr SInt16 kExprSlots = 100;

// Allocates the block once (start-up) and sets the depth to -1; 0, or 37 when it cannot be had.
short initexprstack();
inline exprslot* exprslots() { return reinterpret_cast<exprslot*>(mainglobals.workbuffer); }
