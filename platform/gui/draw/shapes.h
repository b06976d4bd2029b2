// Shape geometry: the pixels that rectangles, ovals, round rectangles, arcs, polygons and pen
// lines cover, as band-form areas.
//
// Pixel rules: a shape covers the pixels whose centres lie inside it, so a rectangle covers
// its width by its height and nothing on its right and bottom edges. An oval covers the pixels
// whose centres satisfy the ellipse inscribed in its rectangle (evaluated exactly in integers,
// so ovals are symmetric). Frames lie inside their shape: the shape minus the shape inset by
// the pen size. Angles start at twelve o'clock and grow clockwise, measured on the rectangle
// as if it were square (45 degrees points at the top-right corner); a negative arc angle sweeps
// the other way. A line is the union of the pen rectangle (pen size, hanging below and to the
// right of each point) at every point of the Bresenham path, both ends included. Polygons fill
// by the even-odd rule.
#pragma once

#include "platform/core/draw/regiondata.h"

RegionData RectArea(const Rect& r);
RegionData OvalArea(const Rect& r);
RegionData RoundRectArea(const Rect& r, int ovalWidth, int ovalHeight);
RegionData WedgeArea(const Rect& r, int startAngle, int arcAngle);
RegionData PolygonArea(const Point* points, int count);
// Even-odd area bounded by any set of edges (closed or not), as recorded regions are.
struct Edge {
  Point from, to;
};
RegionData EdgesArea(const std::vector<Edge>& edges);
RegionData LineArea(Point from, Point to, Point penSize);

// Frames: the shape minus the shape inset by the pen (the whole shape when the pen is wider
// than half of it).
RegionData FrameRectArea(const Rect& r, Point penSize);
RegionData FrameOvalArea(const Rect& r, Point penSize);
RegionData FrameRoundRectArea(const Rect& r, int ovalWidth, int ovalHeight, Point penSize);
RegionData FrameArcArea(const Rect& r, int startAngle, int arcAngle, Point penSize);
RegionData FramePolygonArea(const Point* points, int count, Point penSize);
RegionData FrameRegionArea(const RegionData& area, Point penSize);

// Keeps the pixels of area whose direction from the centre of r lies in the arc.
RegionData AngleFilter(const RegionData& area, const Rect& r, int startAngle, int arcAngle);
