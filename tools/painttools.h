// The paint drawing tools: brush and spray, eraser and pencil, line, the three shapes, the polygon
// and the bucket. Each opens painting for the click, tracks the mouse (real or simulated) and
// answers a result code for the paint message step.
#pragma once

#include "platform/core/mactypes.h"

enum : SInt16 { brushstroke = 1, spraystroke = 2 };
enum : SInt16 { eraserstroke = 1, pencilstroke = 2 };
enum : SInt16 { rectangleshape = 1, roundrectshape = 2, ovalshape = 3 };

SInt32 genericbrush(Handle spots, Point pt, SInt16 kind);
SInt32 genericpen(Handle spots, Point pt, SInt16 kind);
SInt32 genericline(Handle spots, Point pt);
SInt32 genericrect(Handle spots, Point pt, SInt16 kind);
SInt32 genericpoly(Handle spots, Point pt);
// Fills the area of the clicked pixel's colour with the fill pattern in the fill colours.
SInt32 dobucket(Handle spots, Point pt);
