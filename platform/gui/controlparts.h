// Scroll-bar parts of controls: making a scroll bar by its definition id, its highlight, the part
// under a point, tracking a press in it, and drawing it into the current port.
//
// Part codes: 20 up arrow, 21 down arrow, 22 page up, 23 page down, 129 thumb; 0 none. The part
// under a point follows the style the bar is drawn in, so a press lands where the picture shows it.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/controls/themecontrols.h"

// kControlNoPart and kControlInactivePart (255) are the theme controls' codes.
enum : SInt16 {
  kControlUpButtonPart = 20,
  kControlDownButtonPart = 21,
  kControlPageUpPart = 22,
  kControlPageDownPart = 23,
  kControlIndicatorPart = 129,
};
// The live-feedback scroll bar's definition id.
enum : SInt16 { kControlScrollBarLiveProc = 386 };

// A control of the definition id in the window (only the scroll bar, 386, is known; null for
// others); untitled here, its numbers as given.
ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, SInt16 value,
                      SInt16 minimum, SInt16 maximum, SInt16 procID, SInt32 refCon);
// The part of an active scroll bar or theme control (controls/themetracking.h) under the point
// (port coordinates), else 0.
SInt16 TestControl(ControlRef control, Point pt);
// The scroll bar of the window under the point (port coordinates), the most recent first: its
// part, or 0 with no control. The other controls are transparent to the mouse: the objects
// they show take the click.
SInt16 FindControl(Point pt, WindowRef window, ControlRef* control);
// Follows a press at the point until the button is released, calling the action with the part
// pressed while the mouse stays in it (the thumb: with the value following the mouse); theme
// controls are tracked as controls/themetracking.h says. The part, or 0 when the button went up
// outside it.
SInt16 TrackControl(ControlRef control, Point start, ControlActionUPP action);
// Draws the scroll bar at its bounds into the current port.
void DrawControlInCurrentPort(ControlRef control);
