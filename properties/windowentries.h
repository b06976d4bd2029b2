// The open-window entry a window property reads and changes: for the current window the copy in
// the global record (which is written back over the list's), for any other the list's own.
#pragma once

#include "shell/windowentry.h"

// The entry of an open window into *out; false when the window is in no entry.
bool liveentry(WindowRef window, wind* out);
// Writes a changed entry back where liveentry took it from (both places for the current window).
void storeentry(const wind& entry);
