// Where a button's icon-family icon goes: its best size fitted into the button, centred, or
// above the name when the name is shown; and the hit test of its opaque pixels.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct spot;
struct IconFamily;

// The best size the family has: 512, 256, 128, 32 or 16; 32 for none.
SInt16 iconfamilysize(IconFamily* icon);
// Without font info: the side is the least of that size, width - 8 and height - 8, centred. With
// it (the name below): the least of the size, width - 8 and height - (ascent + descent + 16),
// centred across, its top a third of the room left (plus 4) below the button's top; that third
// is the gap. A zero side leaves the rectangle empty.
void calcicnsrect(const spot* s, const FontInfo* font, Rect* iconrect, SInt16* gap, IconFamily* icon);
// 1 when the point falls on an opaque pixel of the button's family icon.
SInt16 testicnsbtn(IconFamily* icon, const spot* s, Point pt);
