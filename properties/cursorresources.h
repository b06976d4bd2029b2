// Cursors from words, numbers and 'CURS' resources: the `cursor` and `defaultCursor` setters,
// and the lookup of a resource by number or name in the project, then in the shared file.
#pragma once

#include "platform/core/mactypes.h"

struct file;
struct fred;

// 0 when the project's store, or else the shared file's, holds a resource of the type named by
// the text (by number when it is a whole number, else by name): *id is its resource id. A
// 'CURS' is shown at once. 1 when there is none (a 'CURS' or 'clut' too short for its data counts
// as none).
short findrez(file* project, OSType type, ConstStr255Param text, SInt32* id);
// As findrez, but a 'CURS' is handed back in a new handle instead of being shown.
short findefaultcursrez(file* project, OSType type, ConstStr255Param text, SInt32* id, Handle* data);
// 'CURS' data holds at least the 68 bytes of image, mask and hot spot.
bool validcursor(Handle data);
// 'clut' data holds every entry its count promises.
bool validclut(Handle data);

// The `cursor` setter: a number (0 hides), a word (none, arrow, watch, hand, open hand, closed
// hand, busy) or a 'CURS' of the project; result text 15 when none is found. 0 or 37.
short setcursorvalue(fred* value, file* project);
// The default cursor (which 1) or the object cursor (which 0): 0 none, -1 the arrow, else a
// handle of 'CURS' data. 0, 37 when the watch or busy cursor cannot be had, or the result of
// writing result text 15 for a cursor found nowhere (the cursor then stays).
short findefaultcurs(fred* value, SInt16 which, file* project);
