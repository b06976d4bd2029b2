// Object outline regions: the area an object's shape covers on the card, by style code, for
// focus rings, drag outlines, picture clipping and overlap tests.
#pragma once

#include "platform/core/draw/region.h"

struct spot;
struct objread;

// A new region (the caller's) holding the spot's outline; an unknown style gives an empty one. 0.
short getrgnfromspot(spot* s, RgnHandle* region);
// The outline of the object a spot descriptor names, from a copy of its record: 0, or 11 with
// *region untouched when the descriptor names no object of a card or background.
short spotorgn(const objread* descriptor, RgnHandle* region);
// The pie slice of the oval inscribed in oval swept clockwise from start through arc degrees;
// angles outside 0..359 and 1..359 are brought into range, an arc of 360 or more is the oval.
RgnHandle arcwedge(const Rect& oval, SInt32 start, SInt32 arc);
