// One-argument functions: text conversions and encodings, case, tests, handler parameters,
// paths, random numbers and MIDI instrument names.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The 27 words of the family, each on one operand (projectPath and isControl on an object).
short funsing(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
