// The first project: a standalone's own project at start-up, projects the system asks the engine
// to open, and the start-up error that ends the program when the first project cannot be opened.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

// At start-up: a standalone opens "main.kv45" of its bundle's Resources folder at card 1 of window
// 1 with its resource fork; otherwise the engine starts without a project. 0, or (never
// returning) the start-up error.
short finderfile();
// Opens a project file (name, volume, folder id) as a window at card 1 of window 1; with a window
// open, -991 counts as success.
short lowopen(ConstStr255Param name, SInt16 volume, SInt32 folderid);
// At a launch that left no window open: asks for a project ("Where is the project?") and opens
// it as lowopen does; 0, or 183 when the chosen item cannot be read as a file. A cancel frees
// the global state and ends the process with status 0.
short openfile();
// Shows the text of cannotopentext, after "<document>: " when a document (a path as the system
// spells it) is named, frees the global state and ends the process with a failure status (the
// exit status noted, when it is graver).
[[noreturn]] void startuperror(short n, std::string_view document = {});
