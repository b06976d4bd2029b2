// What the rendering code calls of the movie code: declared here for it to define (tests bring
// doubles).
#pragma once

#include "platform/gui/windows.h"

struct wind;

// Redraws the controllers of a window's open movies after its card was drawn.
void updatemovies(wind* entry);
// Closes every open movie of a window; with redraw set the window is redrawn.
void dumpmoovs(WindowRef window, Boolean redraw);
