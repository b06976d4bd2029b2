// The open-window entry a window property reads and changes.
#include "properties/windowentries.h"

#include "shell/globals.h"
#include "shell/windowlist.h"

bool liveentry(WindowRef window, wind* out) {
  if (window == nullptr) return false;
  // The global record is preferred because its copy of the current window is the one written back
  // over the list's.
  if (window == mainglobals.current.window) {
    *out = mainglobals.current;
    return true;
  }
  return getwind(window, out) != 0;
}

void storeentry(const wind& entry) {
  if (entry.window == mainglobals.current.window) mainglobals.current = entry;
  // Runs for the current window too, which keeps both copies equal.
  putwind(entry.window, &entry);
}
