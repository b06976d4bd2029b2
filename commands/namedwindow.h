// The kind of object a reference names and its window, read by commands that keep no descriptor.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct hier;
struct atom;

struct namedwindow {
  SInt16 kind;       // refwindow, refcard, ...
  WindowRef window;  // null when the window is not open
};

// Reads the reference at the atoms and releases it at once; *used covers it. 0 or its error.
short readnamedwindow(hier* context, atom* atoms, const char* source, Handle variables, long* used, namedwindow* out);
