// Geometry of rectangles and polygons: scaling, rotating, fitting and centring.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"

// Scales the rectangle about its centre (a factor above 1 enlarges); sides truncate toward zero.
void scalerect(double factor, Rect* r);
// A new polygon (the caller disposes it): the points turned about the centre of the bounding box
// by whole degrees, clockwise on screen for positive angles, with the box of the turned points.
// Null when memory is short.
PolyHandle rotatepoly(PolyHandle poly, short degrees);
// The polygon's bounding box becomes the box of its points (unchanged without points).
void setpolybounds(PolyHandle poly);
// A new region (the caller disposes it) traced from the first point through every further point and
// back to the first; null when memory is short.
RgnHandle polytorgn(PolyHandle poly);
// Scales a size keeping its proportions: to fit inside the target (fit set) or to cover it.
void MyProportionallyScale(SInt16* width, SInt16* height, SInt16 targetwidth, SInt16 targetheight, Boolean fit);
// Centres the inner rectangle in the outer one on each axis on which the outer one is larger.
void MyCenterRectInRect(Rect* inner, const Rect* outer);
Boolean EqualLongRect(const LongRect* a, const LongRect* b);
