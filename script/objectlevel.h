// The level of one object in a message path or script slot: the object's long reference text,
// the script that it contributes and the kind of its compiled-script entry.
#pragma once

#include "platform/core/mactypes.h"

struct objread;
struct hier;

// Builds the descriptor's reference text into `reftext` (emptied first) and names its script and
// entry kind; false for kinds that have no level (nothing is built). A menu or item without a
// script gives a null script, other objects the empty script.
bool levelsource(const objread* descriptor, Handle reftext, Handle* script, SInt32* kind);
// levelsource, then the compiled script into *out (makehier's result); 0 and *out unchanged
// for kinds without a level.
short makelevel(const objread* descriptor, hier* out);
