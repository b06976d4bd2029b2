// The current card drawn as its window shows it (theme background, then the background's and the
// card's objects) into the current port over a rectangle, or recorded as a picture: for pictures
// and frames made off screen.
#pragma once

#include "platform/gui/draw/picture.h"

// The port is clipped to the rectangle; the port-drawing state is the caller's again afterwards.
void drawcardasshown(const Rect& rect, SInt16 depth);
// The card so drawn, recorded as a new picture framed by the rectangle (the caller's); null when
// no world or picture can be had.
PicHandle cardpicture(const Rect& rect, SInt16 depth);
