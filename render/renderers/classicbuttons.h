// The two button styles the engine draws itself, rectangle (200) and polygon (202): shadow,
// fill, frame or editing outline, then the name and icon inside the shape with the hilited and
// disabled looks.
#pragma once

#include "platform/core/mactypes.h"

struct spot;
struct IconFamily;

// Draw modes are the object class the current tool works on (0-2), 3 the browse look, 4 every
// class; the pixel depth is not used by these two.
void LowDrawRectBtn(spot* s, SInt16 mode, SInt16 depth);
void LowDrawPolygonBtn(spot* s, SInt16 mode, SInt16 depth);
// Name, icon, hilite and disabled look of a classic button, clipped to its inside.
void buttoname(spot* s);
// An icon-family icon with the name (null when empty) below it.
void drawicnsbtn(spot* s, ConstStr255Param name, IconFamily* icon);
// The hilited look of a classic button: the rectangle inset by 1 or the polygon inverted, in the
// window's hilite colour when it has one.
void hilitespotcolor(spot* s);
