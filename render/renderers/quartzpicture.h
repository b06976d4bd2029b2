// Pictures played into a rectangle of the current port (tests bring doubles).
#pragma once

#include "platform/gui/draw/picture.h"

// Plays a picture into a rectangle of the current port (through the port's procedures unless
// the quartzPictures property takes the other road); 0.
short quartzdrawpict(PicHandle picture, const Rect* rect);
