// Masks computed from images: CalcMask over 1-bit rows, and the colour forms CalcCMask and
// SeedCFill, which write a 1-bit mask world.
//
// Neighbours are the four pixels above, below, left and right. A colour-search procedure sorts
// colours into classes: it is given a colour, sets *position to the colour's class and answers
// true when it handled the colour (a procedure that answers false, or none, leaves each colour a
// class of its own, compared by exact RGB).
#pragma once

#include "platform/core/draw/qdtypes.h"

using ColorSearchProcPtr = Boolean (*)(RGBColor* rgb, long* position);

// dst (1-bit rows) gets the black pixels of src and every white pixel that white pixels do not
// connect to the edge of the area: the black shapes with what they enclose. words: 16-bit
// words per row of the area.
void CalcMask(const void* srcPtr, void* dstPtr, SInt16 srcRow, SInt16 dstRow, SInt16 height, SInt16 words);

// Over srcRect of src, mapped one to one onto dstRect of the 1-bit dst: every pixel except
// those not of the seed colour's class that connect to the edge of srcRect through such pixels.
void CalcCMask(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect,
               const RGBColor* seedRGB, ColorSearchProcPtr matchProc, long matchData);

// Sets in dst the pixels of srcRect connected to the seed (local coordinates of src) through
// pixels of the seed pixel's colour class; every other pixel of dstRect is cleared.
void SeedCFill(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, SInt16 seedH,
               SInt16 seedV, ColorSearchProcPtr matchProc, long matchData);
