// What the object outlines call of the object geometry (browse-mode input), declared with the
// signature its module gives it and defined there (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// The point at an angle (whole degrees, 0 at the top centre, clockwise) of the oval inscribed in r.
void arcpoint(const Rect* r, SInt16 angle, Point* pt);
