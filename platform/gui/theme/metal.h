// The metal window background: our own brushed texture, laid out over a whole-window rectangle
// (title bar included) so that any two erases of one window line up pixel for pixel.
#pragma once

#include "platform/gui/draw/port.h"

// Paints the texture of a window whose whole-window rectangle is windowrect (current port
// coordinates) into the current port, within its clip; inactive windows are a little lighter.
void DrawMetalBackground(const Rect* windowrect, Boolean active);
