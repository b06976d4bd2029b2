// The area of a card window beside a card smaller than its interior: gray strips right of and
// below the card, with a black line along the card's right and bottom edges.
#pragma once

#include "platform/core/draw/qdtypes.h"

// card is (0, 0, height, width); both rectangles in card coordinates of the current port.
void drawcardmargins(const Rect& card, const Rect& interior);
