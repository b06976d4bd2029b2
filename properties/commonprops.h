// The built-in function commonProps: what the objects selected in a window have in common, as a
// property listing.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// commonProps(window) | commonProps of window | the commonProps of window: one line per
// property that applies to every selected object, empty-valued where they differ; empty when
// nothing is selected. 5, 49, 88 for a malformed call, 2 for a reference to no window, 37 when
// the objects cannot be gathered.
short funcommon(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
