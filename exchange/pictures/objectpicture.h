// Objects drawn into a picture: the picture of the object scrap that goes on the clipboard.
#pragma once

#include "platform/gui/draw/picture.h"

// The list's objects drawn by the card renderer into a picture whose frame is the union of
// their drawn rectangles (card coordinates); null when no offscreen world can be made.
PicHandle spotopic(Handle spots);
// The depth of the world a picture of that width is drawn in: the offscreen buffer's depth,
// halved while a row would take more than 16380 bytes (never below 4 bits for wide frames).
SInt16 picturedepth(SInt16 depth, SInt32 width);
