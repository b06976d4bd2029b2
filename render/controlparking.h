// Parking live controls around a redraw or a visual effect, putting default buttons and animating
// controls back, laying out radio groups, and the background a control stands on: its container
// among the objects behind it, and the colour procedure that sets that background.
#pragma once

#include "platform/gui/controls/themecontrols.h"

struct spot;
struct wind;

// Every live control of the entry's card and background goes off-screen (radio groups again).
void SquashControls(wind* entry);
// Only the visible default buttons.
void SquashThrobbers(wind* entry);
// Default buttons and animating controls come back to their place, unless they touch a scroll
// bar (relevance bars come back even then); with invalidate their rectangles are redrawn.
void UnsquashDefaults(wind* entry, SInt16 invalidate);
// 1 when the rectangle outset by 6 meets a visible scroll bar of the entry's window.
short touchesScrollbar(const wind* entry, const Rect* r);
// The members of the spot's radio group: stacked when the rectangle is high enough, else side by
// side; hidden for an empty rectangle.
void mapRadioGroupMembers(const spot* s, SInt16 count, const Rect* r);
// The container of spot *index of *list (a card spot: the card's spots below it, then the
// background's; a background spot: the background's below it): 1 with list and index set to it.
short spotparent(Handle* list, SInt16* index);
// The colour procedure of controls with autoBackground: the background of their container.
OSStatus Pfindbehindcolor(ControlRef control, SInt16 message, SInt16 depth, Boolean isColorDevice);
// The draw handler of chasing arrows: drawn over their window's theme background. Not handled
// (-9874) for a hidden or invalid control or an owner without a card-window entry.
OSStatus PdrawRTsetidlerBGproc(ControlRef control, SInt16 part, ControlDrawNext next);
// The draw handler of controls in metal windows: the whole control is drawn with the metal erase
// (the standard one when its JOVR/Metl property reads 0); after it the standard erase is back, or,
// while a theme button's click is tracked, the port's own drawing procedures.
// Not handled (-9874) outside metal windows, for a part, or without the owner's entry.
OSStatus PdrawRTDrawMetalWindowControl(ControlRef control, SInt16 part, ControlDrawNext next);
