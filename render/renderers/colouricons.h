// Colour icons ('cicn') of classic buttons, plotted at their own size around the centre of the
// 32 by 32 icon place, selected when hilited and dimmed when disabled or in an inactive window.
#pragma once

#include "platform/core/mactypes.h"
#include "render/renderers/iconresources.h"

struct spot;

// True when the button's icon id names a colour icon, which was drawn.
bool drawcolouricon(const spot& s, const Rect& place);
// Plots the colour icon through its mask, scaled into the rectangle; the selected transform
// darkens it, the disabled one greys it (platform/gui/icons.h's transform codes).
void plotcicon(CIconHandle icon, const Rect& at, SInt16 transform);
