// Argument-less functions: their two calling forms (the F, F()), the few modifiers some take,
// and the routing of each word to its family.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The handler of the 109 argument-less function words.
short funzero(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
