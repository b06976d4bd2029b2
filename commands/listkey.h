// listKey <list field>, <key>: a key applied to a list field as if typed while it was active.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Navigation keys move the selection or scroll a scrolling list; printable keys select by
// type-ahead (keys within 91 ticks search together); a changed selection sends "clickList".
// While the arrow key stays held the step repeats, after 10 ticks and then every 2.
short comlistkey(hier* context, atom* atoms, const char* source, Handle variables);
