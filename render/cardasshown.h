// The current card drawn as its window shows it (theme background, then the background's and the
// card's objects) into the current port over a rectangle, for pictures and frames made off screen.
#pragma once

#include "platform/core/mactypes.h"

// The port is clipped to the rectangle; the port-drawing state is the caller's again afterwards.
void drawcardasshown(const Rect& rect, SInt16 depth);
