// Closing the current window: its closing messages, writing it back, and quitting after the last.
//
// The closing messages ("closeCard", "closeBackground", "closeWindow", "closeProject",
// "quitKestravox") are skipped while messages are locked; after each, a changed serial of the
// current window entry means a handler went elsewhere, and closing stops with -991.
#pragma once

#include "platform/core/mactypes.h"

constexpr short kMovedElsewhere = -991;

// Closes the current window; after the last window the program ends (unless "quitKestravox" exits
// to top, which keeps the window open and gives 0). 0, an error, or -991.
short closewindow();
// The closing messages and take-down of the current window; 0, an error, or -991.
short closefirst();
// Writes the current card, background and window back, takes the window down and closes its
// project when nothing holds it; the current entry is left empty. Store errors are fatal.
void dumpcurrent();

// Empties the compiled-script cache.
void purgescriptbuffer();
