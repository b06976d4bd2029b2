// The bitmap-graphic requests of externals: a bitmap graphic described for direct drawing.
#pragma once

#include "externals/fieldrequests.h"

// Answers the address of the description of the bitmap graphic the request names, and flags its
// card or background changed (the external may draw into it); result 1 when the graphic is
// missing or no bitmap.
void lowpix(kvx_xcmdblock* block, spotkey how);
// Serves the block's request when it is one of the bitmap requests; false for any other request.
bool bitmaprequest(kvx_xcmdblock* block);
