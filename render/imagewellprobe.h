// Whether the toolkit's image well leaves its centre white, so that wells are given a background
// of their own and are tracked by hand: found once per run by drawing an empty well offscreen.
#pragma once

#include "platform/gui/draw/port.h"

struct spot;

// 1 when an empty well drawn over white leaves its centre pure white; 0 otherwise, on systems
// before 0x1040, and when the test cannot be made (no current window, no offscreen world).
short imagewellisbroken();
// A well without content, when the toolkit's wells are broken, gets a round-rectangle background
// in brush 29 inside the area its control was drawn into.
void drawwellbackground(const spot* s, const Rect& area, GrafPtr port);
