// The flush command: rebuilds the live controls of an object, a card, a background or a window.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// flush <object, card, background or window>: the object's editing is closed first (paint,
// text graphic, open field); 2 for another kind of reference, 0 for a window that is not open.
// Without native controls there is nothing to rebuild.
short comflush(hier* context, atom* atoms, const char* source, Handle variables);
