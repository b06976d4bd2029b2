// The built-in function dispatch.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// Evaluates the built-in function phrase at the tokens (at the function word or a `the` before
// it) into a new value; *used covers the phrase. 0 or a script error number (positive ones are
// recorded).
short sysfun(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
