// Geometry functions: points between window and screen, rectangles, quads and hit tests.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// globalLoc and localLoc.
short funlocs(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// insetRect, offsetRect, pinRect, pointIsInRect, scaleRect, rectQuad.
short funrects(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// quadRect, polyQuad, offsetQuad, insetQuad, rotateQuad, skewQuad.
short funquads(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// intersect and within.
short fungraph(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
