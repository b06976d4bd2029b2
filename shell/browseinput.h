// What the main loop calls of browse-mode input: declared here with the signatures that module
// gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/gui/windows.h"

// Event steps of a card window (and of the message box).
enum : SInt16 { stepupdate = 0, stepclick = 1, stepresize = 2, stepidle = 3, stepkey = 4, stepcursor = 5 };

// The one entry by which an event reaches a card window: makes it current and runs the step.
// The datum: the click point (card coordinates), the resize variant, or the key's event message.
void runedit(SInt16 action, SInt32 datum, WindowRef window);
// 1 when a click at that point and tick completes a double click.
SInt16 dclick(Point where, UInt32 when);
// Chooses the cursor for what lies under the mouse.
void checkcursor();
// Fills the hooks by which the global properties reach the tool tip and the object cursor, and
// the click, drag and type commands reach the tools and the key dispatch.
void installbrowsehooks();
