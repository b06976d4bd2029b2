// The flag getter and setter groups: the yes-or-no properties of every kind of object.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] flag of object.
short propflags(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] flag of object to value, with the atoms after `set`.
short setflags(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
