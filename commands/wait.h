// The wait command: a pause for a time, or until (while) a condition holds.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// wait until|while condition, or wait [for] n [ticks | seconds | milliseconds]: the engine's
// periodic work (flushes, sounds, movies) goes on and an abort ends the wait with 48; 2 for
// another unit word.
short comwait(hier* context, atom* atoms, const char* source, Handle variables);
// n ticks of the engine's periodic work; 0, or the abort poll's result when it ends the wait.
short waitticks(SInt64 n);
