// Bitmap graphics (style 105) drawn from their own bits, in colour or as black and white, with
// the mask ink, and the bitmap being painted with its marching-ants frame.
//
// The bits lie in spot.data over spot.rect with no header: one bit a pixel in rows of whole
// 16-bit words (roundwidth 0), or one colour index a pixel in rows of whole 32-bit words. A
// handle too short for its rows draws nothing.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

void LowDrawPaintGrc(spot* s, SInt16 mode, SInt16 depth);
void drawbmap();
