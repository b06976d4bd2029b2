// The objects open for editing, drawn live by their editors inside the object passes: the open
// field through its text record, and the text graphic being edited (drawgraph, objectpasses.h).
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/gui/windows.h"

// The open field when it belongs to window and port is valid: shadow, frame, text, theme frame,
// scroll bar and ruler, focus rectangle.
void drawopenfield(WindowRef window, GrafPtr port);
// Moves the dashes of the open text graphic's frame on by one step and shows them at once in its
// window, when that is the current one; a graphic framed by its pen has no dashes.
void marchgraphframe();
