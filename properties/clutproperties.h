// The colour table of a card or background (`clut`): its id read, and a table of the project's
// or the shared file's resources (or the default or system table) set.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] clut of card-or-background: its colour-table id; 5 without `of`, 2 for another object.
short propclut(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] clut of card-or-background to table: by number or name through findrez, else -31234
// or "default", 0 or "system"; result text 15 for a table found nowhere. The objects' colour
// indexes are remapped to the new table. 101 colour drawing off, 37, 2 not a card or background.
short setclut(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
