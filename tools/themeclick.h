// Browse clicks on theme buttons: the button's live control tracks the press, its value changes
// as its kind says and the messages carry what the control reports.
#pragma once

#include "platform/gui/controls.h"

// The click on the theme button at the index after the double-click test: "mouseDown" (little
// arrows: "mouseDown up" or "mouseDown down"), the control's "mouseStillDown" forms while held,
// then "mouseUp" in the form of its kind ("mouseUp %d" for popups and menu bevels, "mouseUp %d,
// %d" for tabs and segmented controls) or "mouseRelease". A press outside every part of an
// autoHilite button's control does nothing. 0, a message's error, or -991 when a handler changed
// windows, cards or objects.
short themeclick(Handle spots, SInt16 index, Point pt, SInt16 navigation);
// The action the control calls while the mouse is held: the button's value follows the control
// and "mouseStillDown" goes in the form of its kind.
void PtoolRTtrackbtn(ControlRef control, SInt16 part);
