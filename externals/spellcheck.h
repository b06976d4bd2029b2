// The spellCheck function: spelling, grammar and language services of the glue, chosen by the
// keyword that opens its arguments.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// spellCheck(selector [,] arguments...)
short funspellcheck(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
