// The button and field tools: new buttons of 29 kinds and polygon buttons, and new fields of the
// four kinds, dragged out on the card.
#pragma once

#include "platform/core/mactypes.h"

// The button kind of a button tool (400-430 but 401 and 409), and its style.
SInt16 buttonkind(SInt16 tool);
SInt16 buttonstyle(SInt16 kind);

// Each follows the mouse from the press point with a rubber band and adds the object through
// lastcreate: 0, 37 when memory is short, -993 when the object was too small and is not kept.
// Option held drags buttons of kinds up to 23 at their default size, centred on the mouse.
SInt32 createbutrect(Handle spots, Point press, SInt16 kind);
// The polygon button, always closed; 66 when no polygon came out.
SInt32 createbutpoly(Handle spots, Point press);
// Tool 501 a scrolling field, 502 a list and 503 a scrolling list; any other a rectangle field.
SInt32 createfieldrect(Handle spots, Point press, SInt16 tool);
