// Control fonts: the font-style record of a theme button's control, from the spot's text font,
// size and style, refined by the user properties "aquaFont" (a font name, a comma and a size)
// and "__textFont" (the name of the control's font, so that it outlives font numbers).
#pragma once

#include "platform/gui/controls/themecontrols.h"

struct spot;

// May change the record, the spot's text font and size and its "__textFont".
void OverrideControlFont(spot* s, ControlFontStyleRec* style);
// System and application fonts become meta fonts or sizes: 1 when the record was resolved or
// names one of them, else 0.
short GetFontSize(ControlFontStyleRec* style);
// The spot's font on its live control (and on every member of a radio group).
void setcontrolfont(spot* s);
// Controls take the spots' fonts, except in windows of style 11, which keep the desktop's.
bool controlsownfonts();
// The font-style record the builders start from: font, size and style of the spot.
ControlFontStyleRec spotfontstyle(const spot* s, SInt16 flags);
