// The restricted flag of the current open-window entry (the `plugin` property): while it is set,
// scripts of that window may not run the commands and set the properties that reach outside it.
#pragma once

#include "platform/core/mactypes.h"

// Non-zero while the current window is restricted.
SInt16 windowrestricted();
void setwindowrestricted(SInt16 flag);
