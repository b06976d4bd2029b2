// What going to a card and opening documents call of the project life cycle: declared here with
// the signatures the life cycle gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// Closes the current card for a change of project: the put-downs, "mouseLeave", then "closeCard",
// "closeBackground", "closeWindow" and, for the project's last window, "closeProject"; a message's
// nonzero result, or -991 when a handler went elsewhere.
short closefirst();
// Writes the current card back, releases the current objects, flushes the store, hides and
// disposes the current window and removes its entry.
void dumpcurrent();
// Opens the project file at card 1 of window 1; -991 counts as success once a window is open.
short lowopen(ConstStr255Param name, SInt16 volume, SInt32 folder);
// Shows the start-up error alert for an error number and ends the program.
[[noreturn]] void startuperror(short error);
