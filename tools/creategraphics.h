// The drawing tools: new rectangles, round rectangles, ovals, lines, arcs, polygons and curves
// dragged out on the card, and the last step that every creation tool shares.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct spot;

// Results besides 0 and the -993 of an object that came out empty.
enum : SInt32 { kNoPolygon = 66 };
// Shapes of createdrawrect.
enum : SInt16 { shaperect = 1, shaperoundrect = 2, shapeoval = 3 };

// Each tracks the mouse from the press point with a rubber band and adds the new graphic to the
// list through lastcreate: 0, 37 when memory is short, 66 (polygons) when no polygon came out,
// -993 when the new object was empty and removed again.
SInt32 createdrawrect(Handle spots, Point press, SInt16 shape);
// Constrained: always horizontal or vertical; else only with shift.
SInt32 createdrawline(Handle spots, Point press, SInt16 constrained);
SInt32 createdrawarc(Handle spots, Point press);
SInt32 createdrawpoly(Handle spots, Point press);
SInt32 createdrawfree(Handle spots, Point press);

// The vertices clicked from the press point on, closed by a click near the first point, ended by
// a double click (closed then only with close set). A scripted drag gives its start and finish,
// closed by close; a scripted click a single point. Null when the points span no area or memory
// ran short (*err 37, else 66).
PolyHandle linepoly(Point press, SInt16 close, SInt32* err);

// One more than the highest id of the list, never below 100.
UInt32 newspotid(Handle spots);
// A graphic of the type with defaultspot's values, a new id and the current drawing settings.
spot newgraphic(Handle spots, SInt16 type, const Rect& r);
// Appends the new object on top: newer-style controls get their control defaults and, inside a
// group or tabs, the container flag; the area is redrawn. 0; 37 (the list unchanged) when it
// cannot grow; -993 when the object is empty both ways, removed again.
SInt32 lastcreate(Handle spots, const spot& record);
