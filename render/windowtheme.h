// The theme brush of a card window's background, and setting it on a port and its window.
#pragma once

#include "platform/core/mactypes.h"

struct wind;

// The window's explicit brush (the high byte of its appearance code), else the brush of its
// appearance code 1-8, else of its style; 1 without an entry or window object.
SInt16 getheme(wind* entry);
// The entry's brush becomes the current port's background (at depth) and its window's.
void setwindowtheme(wind* entry, SInt16 depth);
