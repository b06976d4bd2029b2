// Cursor selection: the cursor for the tool, the object, the open field and the cursor properties
// under the mouse, and the object cursor that the object under the mouse asks for.
#pragma once

#include "platform/core/mactypes.h"

// The cursor for a point of the current window (card coordinates).
void curscase(Point pt);
// The cursor for the topmost object of the list under the point: 1 when one was hit.
SInt16 lowcursor(Handle spots, Point pt);
// The "objectcursor" of the object under the mouse or of the levels behind it, on entering
// (2104), leaving (2105) or setting allowObjectCursors (2182).
void objectcursor(SInt16 trigger);
