// The dragData function: one flavor of one item of the drag in progress, as text.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// dragData(item, flavor [, type | path])
short fundragdata(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
