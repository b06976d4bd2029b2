// The creation tools' clicks: which tools make new objects, and the click that makes one.
#pragma once

#include "platform/core/mactypes.h"

// Draw tools 200-208, button tools 400-430, field tools 500-503, and the field, button and
// graphic tools (602-604) with the command key of the current event.
bool creationtool(SInt16 tool);
// Deselects every object, runs the tool's creation routine on the list at the point and sends the
// new object's message: 0, or the routine's or the message's error. The polygon tools make
// nothing while the polygon guard is up, and raise it after every click; tool 409 does nothing.
SInt32 createclick(SInt16 tool, Handle spots, Point pt);
