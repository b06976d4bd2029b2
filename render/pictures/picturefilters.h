// Running a picture object's filter list over its cached bits, and the one-source filters.
//
// Filters by their stored code: 'blur' (3 x 3 box), 'edge' (the Laplacian, edges light on
// black), 'embs' (emboss about middle gray) and 'shrp' (sharpen). Unknown codes are skipped.
// Entries that cannot be unflattened (also those without parameters) are removed from the spot's
// list; disabled entries and those of effect 0 are skipped.
#pragma once

#include "platform/gui/draw/qdtypes.h"

struct spot;

void runfilters(spot* s, PixMap* bits, const Rect& rect);
// One filter over the rectangle of a pixel map; false for an unknown code.
bool applypicturefilter(OSType effect, PixMap* bits, const Rect& rect);
