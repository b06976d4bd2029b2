// Pixel maps as QImages, for the window layer inside platform/ (the engine uses image.h).
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/gui/draw/picture.h"

class QImage;

// An RGB32 copy of the pixels of a bitmap or pixel map (a null image for a null map).
QImage PixMapToQImage(const BitMap* bits);
// The picture played into a 32-bit image over its frame; a null image when it cannot be drawn.
QImage PictureToQImage(PicHandle picture);
