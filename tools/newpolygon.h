// Polygons built point by point by the polygon and curve tools, within the 16-bit size word.
#pragma once

#include "platform/core/draw/qdtypes.h"

// A polygon of the one point; null when memory is short.
PolyHandle startpolygon(Point first);
// Appends a point and grows the bounding box: false, the polygon unchanged, when memory is short
// or the size word would pass 32767 bytes.
bool appendpoint(PolyHandle poly, Point pt);
// Whether another point still fits the size word.
bool polygonhasroom(PolyHandle poly);
// The point count and the first point.
SInt32 polygonpointcount(PolyHandle poly);
Point firstpolygonpoint(PolyHandle poly);
