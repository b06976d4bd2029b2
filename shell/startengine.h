// The engine's start-up, from a zeroed global record to the main loop.
#pragma once

#include <string>

// The project file of a standalone: "main.kv45" in the bundle's Resources folder.
std::string standaloneprojectpath();

// The shared offscreen buffer over the main screen (the settings' width and height replace the
// screen's, and become the window limits' maximum) at the current device's depth (or the
// settings' depth), falling back from 32 to 16, 8 and 1 bits (another depth goes on at 8), with a
// reserve of 500,000 bytes held while it is made. Sets maindepth; false when no depth works.
bool makeoffscreen();

// Runs start-up in order: the global record zeroed, the stack budget, the application's
// resources and Info.plist (a launch handed to the engine already running ends here with its
// status), the work buffer, the global defaults, the message box, the offscreen buffer (falling
// back from 32 to 16, 8 and 1 bits), the application's event handlers, the standalone's project,
// the launch's event to ourselves (the documents named on the command line), the wait for a
// window, the launch messages, then the main loop. Returns the exit status when start-up cannot go
// on (with a stamped message on standard error: no resources, no memory, no offscreen buffer, no
// project to open, no main loop); the main loop itself never returns.
int startengine(int argc, char** argv);
