// The rasteriser under every shape: fills an area of a port with a pattern in a transfer mode,
// limited to what the port lets it touch.
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/core/draw/regiondata.h"

// The area drawing may touch in a port: its pixel map's bounds, visible and clip regions.
RegionData DrawableArea(GrafPtr port);

// Paints area (local coordinates) of the port's pixel map: pattern bits are ink for the mode.
void PaintArea(GrafPtr port, const RegionData& area, const Pattern& pat, SInt16 mode);

// Sets one pixel of the current port (local coordinates) to the colour nearest the given one,
// whatever the pen; nothing outside what the port lets drawing touch.
void SetCPixel(SInt16 h, SInt16 v, const RGBColor* color);
