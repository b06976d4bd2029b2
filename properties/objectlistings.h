// The `properties` of an object: its main properties as one listing, in a fixed order per kind.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] properties of reference: menu items, menus, buttons, fields, graphics, cards,
// backgrounds, windows (177 while the current window is restricted) and projects; 43 for any
// other object.
short proprops(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
