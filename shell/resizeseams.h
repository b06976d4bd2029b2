// What the browse step calls of window management when a window moved or was resized: declared
// here with the signatures that module gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/gui/windows.h"

struct wind;

// Lays out the anchored objects of the window for its size (mode 0: background and card objects).
void resizespots(wind* entry, SInt16 mode, SInt16 keep, SInt16 force);
// The window's content rectangle in global coordinates; zero for a null or invalid window.
void windtorect(WindowRef window, Rect* r);
