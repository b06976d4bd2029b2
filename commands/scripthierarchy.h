// scriptHierarchy: the scripts of the current message path with their handler names.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// scriptHierarchy([WITHSHARED [, PLAIN]]): one entry per script from the front of the path, its
// owner's reference and its message and function handler names, entries apart by a separator
// line; styled ("<B", "<U", "<I" marks, line feeds) unless PLAIN.
short listlevels(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
