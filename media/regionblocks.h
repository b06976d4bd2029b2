// Region blocks handed over by externals: a number names a region until a movie takes it, so a
// script's number is looked up here and never taken for an address.
#pragma once

#include "platform/core/draw/region.h"

// The registry takes the region and answers its number (never 0).
SInt32 addregionblock(RgnHandle region);
// The region of that number, now the caller's, and the block released; null when none.
RgnHandle takeregionblock(SInt32 number);
