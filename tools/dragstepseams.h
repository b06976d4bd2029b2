// What the simulated drag calls of the graphic creation tools: declared here with the signature
// that module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// Advances *pt by step along the line from `from` to `to`; 1 while it is still short of `to`.
short stepoint(Point from, Point to, Point* pt, short step);
