// The room a window has on its screen, shared by the dialogs and the window properties.
#pragma once

#include "platform/gui/windows.h"

// The largest content rectangle the window may have: the available area of the screen that holds
// most of it, cut to the offscreen buffer's size, less the window's frame.
void GetMaxRect(WindowRef window, Rect* r);
