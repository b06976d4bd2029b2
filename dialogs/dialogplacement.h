// Where the engine's own dialogs stand: centred on a point a script gave, or at the alert
// position of the main screen (centred across, a third of the room above it, two below).
#pragma once

#include <initializer_list>

#include "platform/gui/dialogs/dialogs.h"

void placedialog(DialogRef dialog, short h, short v);
// The dialog's content width and height.
void dialogsize(DialogRef dialog, SInt16* width, SInt16* height);
// Growth for long texts: the window d pixels taller; the push buttons among the items listed d
// pixels lower (their controls follow); an item's top and bottom moved by their own amounts.
void growwindow(DialogRef dialog, SInt16 d);
void movebuttonsdown(DialogRef dialog, SInt16 d, std::initializer_list<DialogItemIndex> items);
void moveitemedges(DialogRef dialog, DialogItemIndex item, SInt16 top, SInt16 bottom);
// Shows the laid-out dialog in front, item 1 its default, drawn.
void bringupdialog(DialogRef dialog);
