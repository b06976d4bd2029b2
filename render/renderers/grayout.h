// Dimming a rectangle of the current port (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// A gray added over the rectangle on colour screens, a checkerboard of white otherwise.
void GrayOutBox(const Rect* r);
