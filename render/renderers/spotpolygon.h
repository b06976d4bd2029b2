// The polygon a polygon graphic or button keeps in its data, when the handle holds one.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct spot;

// Null unless the data is a polygon of at least one point whose byte size the handle holds.
PolyHandle spotpolygon(const spot& s);
