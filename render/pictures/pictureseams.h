// What the picture objects call of the other rendering modules and the window layer: declared
// here with the signatures those modules are specified with, and defined by them (tests bring
// doubles).
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "render/cardgeometry.h"
#include "render/outlines.h"
#include "render/tempbuffer.h"

struct spot;

// Moves or resizes spot `index` of the list; picture graphics have their picture rectangles
// follow first (offsetpicturerects).
void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16 flag);
// Dimming of disabled objects.
short bgShouldBeGrayed(spot* s);
void GrayOutBox(const Rect* r);
// Plays a picture into a rectangle of the current port (through the port's procedures unless
// the quartzPictures property takes the other road); 0.
short quartzdrawpict(PicHandle picture, const Rect* rect);
