// The object setter group `setspot`: pen, fill, shape, native-control and field settings of
// buttons, fields and graphics; without an object, the defaults for new objects.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// set [the] property of object to value, with the atoms after `set`.
short setspot(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
