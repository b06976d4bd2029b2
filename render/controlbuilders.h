// Control builders by button style: which live control a theme button gets, made in the current
// window at the off-screen rectangle (popups at their own), and which spot fields and user
// properties feed it. The settings every style shares are applied afterwards by docontrolup.
#pragma once

#include "platform/gui/controls/themecontrols.h"

struct spot;

// The off-screen rectangle parked controls stand at.
constexpr Rect kParkedRect{-30000, -30000, -30000, -30000};

// The control of the spot's style (the title as docontrolup computed it, value, minimum and
// maximum as the style table gives them); null when the style makes none or creation fails.
ControlRef buildcontrol(spot* s, ConstStr255Param title, SRefCon reference, SInt32 value, SInt32 minimum,
                        SInt32 maximum);

ControlRef BuildPushButton(spot* s, ConstStr255Param title);
ControlRef BuildBevelBtn(spot* s, ConstStr255Param title, ConstStr255Param name, SRefCon reference);
ControlRef BuildPopup(spot* s, ConstStr255Param title, ConstStr255Param name);
ControlRef BuildGroupBox(spot* s, ConstStr255Param title);
// The control's best rectangle at its place, never narrower than 24.
void CalculateOurOwnControlRect(ControlRef control, Rect* best, SInt16 font, SInt16 size);
// The narrowest a measured button is made.
constexpr SInt16 kBestWidthMinimum = 24;
// The best rectangle of the spot's live control in the spot's own font (as OverrideControlFont
// refines it, which may change the spot's font and size).
Rect fontfittedrect(spot* s);

// The size code a style carries (0 for styles without one; 214 and 215 know 0 and 2).
SInt16 controlsizecode(const spot* s);
