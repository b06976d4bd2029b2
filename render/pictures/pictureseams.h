// What the picture objects call of the other rendering modules and the window layer: declared
// here with the signatures those modules are specified with, and defined by them (tests bring
// doubles).
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"

struct spot;

// A caller-owned temporary world over one rectangle (offscreen worlds).
struct TempBuffer {
  GWorldPtr world;
  Rect rect;
  SInt16 depth;
  PixMapHandle pixMap;
  SInt16 rowBytes;  // masked with 0x3FFF
};
// Creates a locked world of the depth (other depths than 1, 8, 16, 32 become 1); false when it
// cannot be made.
Boolean CreateTempBuffer(SInt32 depth, const Rect* rect, TempBuffer* buffer);
void DeleteTempBuffer(TempBuffer* buffer);

// Object geometry: a new region (the caller's) holding the spot's outline; 0.
short getrgnfromspot(spot* s, RgnHandle* region);
// Moves or resizes spot `index` of the list; picture graphics have their picture rectangles
// follow first (offsetpicturerects).
void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16 flag);
// Dimming of disabled objects.
short bgShouldBeGrayed(spot* s);
void GrayOutBox(const Rect* r);
// The current window's interior in current port coordinates.
void getinterior(Rect* interior);
// Plays a picture into a rectangle of the current port (through the port's procedures unless
// the quartzPictures property takes the other road); 0.
short quartzdrawpict(PicHandle picture, const Rect* rect);
