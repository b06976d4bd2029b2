// Plotting a theme control's graphic content into a box. Inside the platform layer only.
#pragma once

#include "platform/gui/controls/themecontrols.h"

// Whether the kind is one a control can draw (itself or through the owner's plotter); a handle
// or reference it holds may still turn out to draw nothing.
bool isgraphic(const ControlButtonContentInfo& content);
// Icons fill the box from its centre; a picture larger than the box is scaled down into it, its
// proportions kept, and centred. Nothing for text-only content or a kind the owner does not draw.
void plotgraphic(const ControlButtonContentInfo& content, const Rect& box, SInt16 transform);
