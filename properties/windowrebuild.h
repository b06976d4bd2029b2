// Building an open card window anew, for the attributes a system window cannot change in place.
#pragma once

#include "platform/gui/windows.h"

// Makes the window's new system window from its window object first, then hands it the old one's
// place in the window order, its visibility, latent visibility, scroll values and entry (card,
// tool, serial numbers: the window stays open to scripts, so no message is sent) and disposes of
// the old one. 0; 37 when no new window could be made, and then the old one stays as it was.
short rebuildopenwindow(WindowRef window);
// The window directly in front of this one in the window order (visible or not), null when it is
// the first.
WindowRef windowinfront(WindowRef window);
