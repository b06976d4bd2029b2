// The free contents text that menu items, menus, spots, cards, backgrounds, windows and projects
// carry beside their script and visible text.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] contents of object: a copy of its contents, empty when it has none (or is of a kind
// without contents); 2 for the shared script file and the program.
short propcontents(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] contents of object to value.
short setcontents(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// Replaces the handle in the slot by the value's text; empty text leaves the slot empty. 0, the
// conversion's error, or 37 when memory is short.
short contentutil(fred* value, Handle* slot);
