// Object geometry: the rectangle a spot really covers on screen, the bounds of a spot list, the
// invalidation of a spot's area, selecting one spot, and the points and bounds of arcs.
//
// Spot lists are handles of spot records (store/objectrecords.h), indexed from 0; rectangles are
// in card coordinates. Angles are degrees clockwise from twelve o'clock.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// The empty start of a union of rectangles: top and left 32767, bottom and right -32768.
constexpr Rect kEmptyUnion{32767, 32767, -32768, -32768};

enum : SInt16 { boundsunselected = 0, boundsselected = 1, boundsall = 2 };

// The drawn rectangle: the stored one grown by shadow, pen, focus ring and theme outsets; the
// zero rectangle for a null spot or list, or an index outside the list.
void lowcalc(const spot* s, Rect* drawn);
void calcspot(Handle spots, SInt16 index, Rect* drawn);
// Union of the drawn rectangles of the unselected, selected or all spots (kEmptyUnion when none).
void calcbounds(Handle spots, Rect* bounds, SInt16 which);
// Invalidates the drawn rectangle outset by 3 in the window of the current port.
void invalspot(Handle spots, SInt16 index);
// Selects one spot (3 for a line, else 1); invisible ones only while invisibles are shown.
void selone(Handle spots, SInt16 index);

// The current window shows invisible objects (its window object's showInvisibles flag).
bool showinginvisibles();

// The point at an angle on the ellipse inscribed in r.
void arcpoint(const Rect* r, SInt16 angle, Point* pt);
// The bounds of the wedge that the arc from start over extent of the ellipse of r draws.
void arcbounds(const Rect* r, SInt16 start, SInt16 extent, Rect* bounds);
