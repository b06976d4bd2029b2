// The current card and pictures drawn offscreen for export: into a picture, or into an offscreen
// world of a chosen depth. Rectangles are in card (or picture) coordinates.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"

#include <functional>

// The current card's rectangle: (0, 0, card height, card width); empty without a card.
Rect currentcardrect();

// What draw draws into the current port recorded as a picture framed by the rectangle, in an
// offscreen world of its own with the offscreen-drawing flags raised. 0, or 37 when no world or
// picture can be made (or the picture stays empty while the rectangle is not).
short recordpicture(const Rect& rect, PicHandle* picture, const std::function<void()>& draw);
// The card's background and card objects over the rectangle, recorded as a picture. Unless
// transparent the rectangle is first erased with the window's theme. 0 or 37.
short cardtopict(PicHandle* picture, const Rect& rect, bool transparent);
// The same drawn into a new world of the depth over the rectangle. 0 or 37.
short cardtogworld(GWorldPtr* world, const Rect& rect, SInt16 depth, bool transparent);
// The picture drawn at its own frame into a new world over the rectangle, erased first. 0 or 37.
short pictogworld(PicHandle picture, GWorldPtr* world, const Rect& rect, SInt16 depth);
// The rectangle of the source world's pixels copied into a new world over it. 0 or 37.
short gworldtogworld(GWorldPtr source, GWorldPtr* world, const Rect& rect, SInt16 depth);
