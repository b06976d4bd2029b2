// Browse clicks on objects: the mouse messages of buttons, graphics and locked fields.
#pragma once

#include "platform/core/mactypes.h"

// The click of the browse tool on the object at the index: "mouseDoubleClick" for the second
// click of a double click, else "mouseDown", "mouseStillDown" while the button is held and
// "mouseUp" (released on the object) or "mouseRelease". 0, a message's error, or -991 when a
// handler changed windows, cards or objects during the click.
short contutil(Handle spots, SInt16 index, Point pt, SInt16 sender);
