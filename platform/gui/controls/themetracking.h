// The parts of theme controls under a point and the tracking of a press in one (port
// coordinates); controlparts.h's TestControl and TrackControl answer through these for theme
// controls.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/controls/themecontrols.h"

enum : ControlPartCode { kControlMenuPart = 2, kControlCheckBoxPart = 11 };

// The part of an active theme control under the point, else 0: 10 for buttons and the kinds
// that only show something, 11 for check boxes, radio buttons, check group boxes and disclosure
// triangles (a radio group: 11 on one of its members, 0 between them), 2 for popups, popup group
// boxes and bevel buttons with a menu, 20 and 21 for the upper and lower half of little arrows,
// 129 for a slider, the tab or segment (1-based) under it for tab controls and segmented views
// (0 on a disabled one).
SInt16 ThemeControlPart(ControlRef control, Point pt);
// Follows a press until the button goes up, calling the action with the part pressed while the
// mouse stays in it and 0 while it is outside; a button shows the part highlighted meanwhile. A
// slider's value follows the mouse along its length. On a release inside, a check box, check
// group box or disclosure that toggles itself flips between 0 and 1 and such a radio button
// turns on. A radio group tracks the member pressed (the action still gets the group) and on a
// release inside takes it as its value, the other members going off. A control with a menu
// pops the menu up instead (PopUpMenuSelect, modal; the action is called once with the menu
// part before it, not while it is up): the item chosen
// becomes its value, a bevel button's menu value. The part, or 0 when the button went up outside
// or no item was chosen.
SInt16 TrackThemeControl(ControlRef control, Point start, ControlActionUPP action);
