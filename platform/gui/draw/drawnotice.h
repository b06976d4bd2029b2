// Notice of drawn pixels: the window layer hears which pixels of a pixel map changed, so that a
// buffered window port knows what it must flush.
#pragma once

#include "platform/core/draw/regiondata.h"

// Called after pixels of bits were written; area is in the bitmap's local coordinates.
using PixelsDrawnProc = void (*)(const BitMap* bits, const RegionData& area);
void SetPixelsDrawnProc(PixelsDrawnProc proc);
void NotePixelsDrawn(const BitMap* bits, const RegionData& area);
