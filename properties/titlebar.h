// Where a window shows its title bar: top, left (a side title bar), none or invisible.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] titleBar of window: the word of its two title-bar bits; 2 for any other object.
short proptitle(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] titleBar of window to top | left | none | invisible; only those two bits change, and
// an open window's frame is laid out again.
short setitle(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
