// Mapping an object to a new rectangle, with the geometry it carries (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Moves or resizes spot `index` of the list; picture graphics have their picture rectangles
// follow first (offsetpicturerects).
void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16 flag);
