// Text graphics: made by the draw text tool, opened for typing, and refitted to their text.
#pragma once

#include "platform/core/mactypes.h"

// The draw text tool at the press point: a click into the open text graphic goes to its text; a
// click on another opens it; a drag of 10 pixels or more makes a new one-line text graphic and
// opens it (0, "newGraphic" follows). -993 when none was made, 37 when memory is short.
SInt32 createdrawtext(Handle spots, Point press);
// Opens the text graphic at the index for typing (nothing when one is open): 0, or 37 when no
// text record can be made, the graphic then staying closed.
short putupgraph(Handle spots, SInt16 index);
// graphkey (tools/graphkey.h) types a key into the open text graphic and refits it.
// Refits the open text graphic's rectangle to the height of its laid-out text.
void calgraphrect();
// Routine-table entry 181 for externals: nothing, 1.
SInt32 PcreateRTweautotext();
