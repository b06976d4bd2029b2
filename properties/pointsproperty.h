// The points of a line, a polygon graphic or a polygon button, set.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// set [the] points of line to x1,y1,x2,y2 | of polygon to h,v[,h,v …]: the spot's rectangle
// becomes what the points span. 11 for other objects, 80 for other spots.
short setpoints(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
