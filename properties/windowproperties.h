// The window properties: how an open card window looks and behaves (opacity, themeBG, hiliteColor,
// lockRecent, lockScreen, editBackground, tool, maximumRect), and the setter of window flags.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct hier;
struct atom;
struct fred;
struct objread;
struct wind;

// The theme background of a window object's code: a standard background's word ("unknown" for a
// code without one), or the brush number a code with a high byte holds.
short themevalue(SInt16 code, fred* value);
// Drawing into the open window is suspended (lock screen).
bool screenlocked(WindowRef window);

// The tool of the open window's entry changed as `choose` and the tool property change it: the card
// is sent toolChange with the two tool names (a handler that exits to the top keeps the tool), the
// entry written back, selections cleared when leaving browse, the window redrawn and the editors
// the new tool does not continue put down; 0 or the first error.
short changetool(wind& entry, SInt16 tool);

// [the] property [of window].
short propwind(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] property [of window] to value, and set the opacity of the backDrop to value.
short setwind(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);

// Stores one flag of the descriptor's window object (value 0 or 1) and brings the open system
// window into line with it; the caller reports the change. 43 for a token that is no window flag.
short windflags(objread* descriptor, SInt16 token, SInt16 value);
