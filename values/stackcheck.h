// The stack check: how much stack the running thread has left before deep recursion must stop.
#pragma once

#include "platform/core/mactypes.h"

// Bytes of stack left to the running thread, less a reserve; negative once the reserve is reached.
SInt64 myStackSpace();
// 1 when `wanted` bytes exceed the stack left. The evaluator, the runner and the message sender ask
// for 32768 bytes and stop with script error 50 on 1.
short nostack(SInt64 wanted);
