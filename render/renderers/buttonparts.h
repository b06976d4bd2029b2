// Pieces the classic button labels share: the popup arrow, the grayed name box of shallow
// screens, and the depth test that picks between the two disabled looks.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// The screen or the offscreen world is 7 bits deep or less: disabled names get a checkerboard.
bool shallowdrawing();
// The downward triangle (v, h), (v, h + width), (v + depth, h + width / 2).
void poparrow(SInt16 v, SInt16 h, SInt16 width, SInt16 depth);
// The 12 by 6 arrow of a popup-arrow rectangle button that shows an icon.
void iconpoparrow(const spot& s);
// The name box whitened through the gray pattern; pen normal after.
void grayname(const Rect& box);
