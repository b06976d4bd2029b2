// Theme buttons drawn through their live controls: the control brought up at the button, drawn
// into the current port within the button's drawn area, ringed when it has the focus, and taken
// down again; image wells with their picture; the theme brush of a window's background is
// getheme (windowtheme.h).
#pragma once

#include "platform/gui/draw/picture.h"

struct spot;

void DrawNewControlSpot(spot* s, Handle list, SInt16 index);
// Check boxes and radio buttons narrower than 15 or lower than 12 are not drawn.
void DrawNewCheckboxOrRadioBtn(spot* s, Handle list, SInt16 index);
// The popup's control never outlives its drawing.
void DrawPopupBtn(spot* s, Handle list, SInt16 index);
void DrawImageWellBtn(spot* s, Handle list, SInt16 index);
// What the start-up defaults ask of the look: there is no appearance manager to register with (0);
// contextual menus exist when the system reports them (1).
short hasAppearanceMgr();
short hasContextualMenus();
// A 32 x 32 picture of the button's black-and-white icon from the project (or, for the
// resource form, from the resources), dimmed when the button is disabled; null without one.
PicHandle GetIconAsPICT(const spot* s);
PicHandle GetIconResourceAsPICT(const spot* s);
// Fills the theme-button entries of the object passes.
void installthemebuttons();
