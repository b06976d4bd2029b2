// The entry points that send over the current window entry's card path without taking a window:
// messages of externals and Apple events, expressions evaluated for them, an external's handler
// text, and texts run at a handler's level.
#pragma once

#include "platform/core/mactypes.h"

struct fred;
struct hier;

// In the caller's variables, return slot null; the target is not changed and nothing is reported.
short xcomsend(ConstStr255Param message, Handle vars, short kind);
short xcomsendlong(Handle message, Handle vars, short kind);
// The expression's value in the global variables: 0, 2 for one word without a value, 19 for text
// left after the expression, or the evaluation's error; an empty text leaves the value alone.
short evalsend(ConstStr255Param expression, fred* value);
short evalsendlong(Handle expression, fred* value);
// Runs an external's script text as the handler XcomRunHandler, or as the handler it defines.
short handlesend(ConstStr255Param text);
short handlesendlong(Handle text);
// Runs the text as statements at the level of the path entry, in its variables (the do command).
short meesend(ConstStr255Param text, Handle vars, hier* entry);
short meesendlong(Handle text, Handle vars, hier* entry);
// Variables the global table owns become shared globals (after doAsMsg ran its text).
void localtoglobal();
