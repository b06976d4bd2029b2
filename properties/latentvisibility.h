// The latent visibility of a window: whether the script wants the window shown, kept with the
// system window, so that palettes hidden while the program is in the background come back only
// when a script had them shown.
#pragma once

#include "platform/gui/windows.h"

// 1 visible, 0 hidden; 0 for a null or dead window or one that never had it.
SInt16 getwindowlatentvis(WindowRef window);
// Nothing happens for a null or dead window.
void setwindowlatentvis(WindowRef window, SInt16 value);
void clearwindowlatentvis(WindowRef window);
