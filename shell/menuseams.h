// What the main loop calls of the message box and the menu bar's key matching: declared here with
// the signatures those modules give them, and defined by them (tests bring doubles; the program
// links the answers of shell/withoutmessagebox until they exist).
#pragma once

#include "platform/core/mactypes.h"

// One event step of the message box (the browseinput.h steps); datum: the local point for clicks
// and the cursor, the character for keys.
void runmess(SInt16 step, SInt32 datum);
// Hides the message box when shown and updates the window highlighting.
void hidemes();
// The menu lines of the current menu set.
SInt16 countmenulines();
// Matches a command key of the event to a menu item: the choice as for docommand, 0 none.
SInt32 MenuEvent(const struct EventRecord* event);
