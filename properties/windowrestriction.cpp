// The restricted flag of the current open-window entry.
#include "properties/windowrestriction.h"

#include "shell/globals.h"

SInt16 windowrestricted() { return mainglobals.current.restricted; }
void setwindowrestricted(SInt16 flag) { mainglobals.current.restricted = flag; }
