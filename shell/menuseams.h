// What the main loop calls of the message box and of the menu bar's key matching (the message
// box routines are declared with the box).
#pragma once

#include "platform/core/mactypes.h"
#include "shell/messagebox.h"

// The menu lines of the current menu set.
SInt16 countmenulines();
// Matches a command key of the event to a menu item: the choice as for docommand, 0 none.
SInt32 MenuEvent(const struct EventRecord* event);
