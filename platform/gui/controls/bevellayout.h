// Where a theme control's graphic (its content) goes, and a bevel button's title: by the
// placement data tags of themecontrols.h. Inside the platform layer only.
#pragma once

#include "platform/gui/controls/controlrecord.h"

#include <QRect>

// The size of the control's graphic: a picture's frame, an icon a square as high as the control
// allows (at most 32); false when it has none to draw.
bool graphicsize(ControlRef c, int* width, int* height);
// Where a graphic of that size goes (port coordinates): in the middle, a bevel button's at the
// side its alignment names, moved in by its offset, and above its title when that goes below.
Rect placegraphic(ControlRef c, int width, int height);
// The box of a bevel button's title in its widget, and how the title lies in it: beside, below
// the graphic by the text placement, else by the text alignment and its offset.
QRect titlebox(ControlRef c, Qt::Alignment* alignment);
