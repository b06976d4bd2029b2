// Drawing picture objects: the picture of one spot into the current port, fitted by its aspect,
// clipped to its outline, and every bitmap of it through the picture bottleneck.
//
// The bottleneck applies the spot's options to each bitmap: operation colour, magnify, rotation
// or quadrilateral (rotation wins), opacity and the spot's ink (above 255 the alpha inks). It
// knows the spot only while DrawPictureInfo runs; called at any other time it draws plainly.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct spot;

void DrawPictureInfo(spot* s);
// The bits procedure (routine-table slot 69); the mode is the spot's ink while a spot is drawn.
void PpdataRTstdbitsproc(const BitMap* bits, const Rect* src, const Rect* dst, SInt16 mode, RgnHandle mask);
