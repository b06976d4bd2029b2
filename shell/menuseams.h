// What the main loop calls of the menus and the message box: declared here with the signatures
// those modules give them, and defined by them (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// One event step of the message box (the browseinput.h steps); datum: the local point for clicks
// and the cursor, the character for keys.
void runmess(SInt16 step, SInt32 datum);
// Hides the message box when shown and updates the window highlighting.
void hidemes();
// Rebuilds the system menus from the current set (nothing while `lockmenus` is set); shows and
// draws the bar.
void buildmenubar();
void drawmenubar();
// Runs a menu choice: menu id in the high word, item in the low word.
void docommand(SInt32 menuresult);
// A command key no menu took.
void sendmenukey(SInt16 character);
// The menu lines of the current menu set.
SInt16 countmenulines();
// Tracks the menu bar from a click (global point), or matches a command key: the choice as for
// docommand, 0 none.
SInt32 MenuSelect(Point where);
SInt32 MenuEvent(const struct EventRecord* event);
