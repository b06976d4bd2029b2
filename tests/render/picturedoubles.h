// Test doubles of what the picture objects call of modules built elsewhere, and a picture spot.
#pragma once

#include "platform/core/memory.h"
#include "store/objectrecords.h"

#include <functional>
#include <string>

// Counts of the calls the doubles saw, reset by resetpicturedoubles.
struct PictureDoubleCalls {
  int mapspot = 0;
  int grayout = 0;
  bool grayed = false;  // what bgShouldBeGrayed answers
};
extern PictureDoubleCalls doublecalls;
void resetpicturedoubles();

// A graphic (or another style) at the rectangle with an empty alt list.
spot picturespot(SInt16 style, const Rect& rect, SInt16 spotclass = classgraphic);
void disposespot(spot& s);
// Picture bytes of a size, each pixel's colour (0x00rrggbb) from colourat(h, v), recorded as
// direct bits.
Handle picturefrom(int width, int height, const std::function<UInt32(int, int)>& colourat);
Handle solidpicture(int width, int height, UInt32 colour);
