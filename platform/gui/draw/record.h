// Recording of regions and polygons from drawing calls: OpenRgn/CloseRgn and OpenPoly/ClosePoly.
//
// While a region is open in a port, every framed rectangle, oval and round rectangle adds its
// area to the region by exclusive or, and every line and framed polygon adds its edges; at
// CloseRgn the edges bound an area by the even-odd rule, which is combined (exclusive or) with
// the framed areas. While a polygon is open, each line adds its end point (the first line its
// start point too). Both hide the pen while open, as drawing then only records.
#pragma once

#include "platform/core/draw/qdtypes.h"

void OpenRgn();
void CloseRgn(RgnHandle dst);  // dst receives the recorded region; nothing open: empty region

PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv);
// Points a polygon holds (bounded by its handle's size, for damaged polySize words).
int PolygonPointCount(PolyHandle poly);
