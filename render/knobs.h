// The selection knobs of spots: where each knob of a selection state lies, the points a polygon
// holds, and their drawing and erasing in exclusive-or mode (drawing the same knobs twice erases
// them). The hit test of the tools and the drawing here share these squares.
#pragma once

#include <span>

#include "platform/core/mactypes.h"

struct spot;

// Selection states (spot.hilite), which are also knob layouts.
enum : SInt16 {
  knobsnone = 0,
  knobscorners = 1,   // four corner knobs: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left
  knobspoints = 2,    // every polygon point, from 0 (reshaping)
  knobslineends = 3,  // start 1 and end 2 of a line
  knobsrotation = 4,  // the polygon's first point (rotating)
  knobsarcends = 5,   // the arc's start 1 and end 2 (reshaping)
};

// The knob of a corner (1 to 4) of r: 5 by 5 pixels, from 3 outside to 2 inside a top or left edge
// and from 2 inside to 3 outside a bottom or right edge.
Rect cornerknob(const Rect& r, SInt16 corner);
// The knob of a point: from 2 before to 3 after it both ways.
Rect pointknob(Point p);
// The points of the polygon of a polygon spot (graphic 104, button 202), empty when it has none
// or its size word claims more than its handle holds.
std::span<const Point> polygonpoints(const spot& s);
// The two end points of an arc spot on its oval.
void arcends(const spot& s, Point* start, Point* end);

// One knob at the point, clipped to the window's interior, in the current pen mode; gray when set.
void drawknob(Point p, bool gray);
// Toggles the knobs of one spot by its selection state, where knobs are shown: tools 600 and up,
// not inside a group's drawing, not for card spots while the background is edited, not for an
// invisible spot unless invisibles are shown. A polygon state without points falls back to 1.
void drawhand(Handle spots, SInt16 index);
// drawhand for every spot of the list.
void drawact(Handle spots);

// The selection state of every spot of the list by mode: 0 selects all visible ones (3 for lines,
// else 1), 1 deselects all, 2 toggles the knobs of the selected ones; with draw the knobs change
// on screen with the state.
enum : SInt16 { hiliteselectall = 0, hilitedeselectall = 1, hiliteredraw = 2 };
void hilitespot(Handle spots, SInt16 mode, SInt16 draw);
// Deselects with drawing the card's list (unless the background is edited), then the background's.
void unhiliteall();
