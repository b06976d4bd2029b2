// Pointing the current port at a pixel image of the caller's, and reading back the image a port
// draws into: the bitmap masks of custom window frames are drawn this way.
#pragma once

#include "platform/core/draw/qdtypes.h"

// The current port draws into the image (base address, row bytes, bounds): 8-bit indexed with
// colour drawing on and the colour flag set, else 1-bit; its visible region and bounds become the
// image's bounds. Nothing happens for a port that owns its pixels (they would be lost) or without
// a current port.
void setportbits(const BitMap* image, short colour);
// The current port's image: base address, row bytes without the pixel-map flag, bounds.
void getportbits(BitMap* image);
// With colour drawing on and the flag set: the current port's pixel map becomes 8-bit indexed with
// a copy of the program's current colour table, its base address, row bytes and bounds kept.
void fixpixmap(short flag);
