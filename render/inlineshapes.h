// The object kinds the passes draw themselves: rectangle and round-rectangle graphics, lines and
// groups. Each takes the spot, the draw mode and the current port's depth.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Rectangles (100) and round rectangles (101): fill inside the pen, picture, pen or outline.
void drawrectgraphic(spot* s, SInt16 mode, SInt16 depth);
void drawlinegraphic(spot* s, SInt16 mode, SInt16 depth);
// Members in browse look, bracketed by group comments when recorded or drawn into another port.
void drawgroupgraphic(spot* s, SInt16 mode, SInt16 depth);

// Fore and back colours of an object's pen or fill: dimmed through the colour setters when the
// object has autoDim, else the current colour table's entries while colour drawing is on.
void pencolours(const spot& s);
void fillcolours(const spot& s);
// The same for any pair of entries, with the dimming setter of their kind.
void objectcolours(const spot& s, UInt8 fore, UInt8 back, void (*dimmed)(UInt8, UInt8));
