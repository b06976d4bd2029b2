// The object drawing passes: the background's spots, then the card's, each through the
// dispatcher by style code, then the objects their editors draw live (the open field, the paint
// graphic and the text graphic being edited). What shows depends on the tool's draw mode.
#pragma once

#include "platform/core/draw/region.h"

// Draw modes: the class the tool works on (0 graphics, 1 buttons, 2 fields), the browse look,
// every class.
enum : SInt16 { drawmodegraphics = 0, drawmodebuttons = 1, drawmodefields = 2, drawmodebrowse = 3, drawmodeall = 4 };

SInt16 drawmodefortool(SInt16 tool, SInt16 editingbackground);
// Every object of the current window into the current port; with setbackground the port's and
// the window's theme background are set first.
void backspot(SInt16 setbackground);
// The one object at index of list; keepthemestate saves and restores the theme drawing state.
void lowdrawspots(SInt16 mode, Handle list, SInt16 index, RgnHandle visible, SInt16 keepthemestate);
// The text graphic being edited, if any.
void drawgraph();
