// The marching ants that frame paint selections: eight phases of a diagonal pattern, advanced by
// a counter kept from one opening of painting to the next.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "render/outlinepattern.h"

// Counts on and makes the next phase the ants pattern of the paint slot.
void advanceants();
// Frames r in the current port in exclusive-or with the ants pattern (twice erases it).
void frameants(const Rect& r);
