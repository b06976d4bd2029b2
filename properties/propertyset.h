// Setting properties: the setter dispatch of the `set` command, and the menu command's request
// to edit a menu item's script.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// set [the] property [of object] to value, with the atoms at `set`. 0 or a script error number,
// which the command dispatch records.
short comset(hier* context, atom* atoms, const char* source, Handle variables);
// Editing menu item scripts is the editor application's business: nothing changes here.
short editscript(Handle script, Handle nametext, Handle idtext, long a, long b, long c);
