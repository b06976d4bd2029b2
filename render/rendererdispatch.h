// The renderer of each object style: shapes, classic buttons and fields with the draw mode and
// the port's depth, theme buttons through their native controls with their place in the list.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Draws the spot (at index of list) with its style's renderer; a style without one draws nothing.
void drawbystyle(spot* s, SInt16 mode, SInt16 depth, Handle list, SInt16 index);
// True for styles whose renderer is a theme button drawer.
bool themebuttonstyle(SInt16 style);
