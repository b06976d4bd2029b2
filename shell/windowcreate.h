// Making the system window of the current window entry, and showing and hiding windows.
#pragma once

#include "platform/gui/windows.h"

// Creates the window of `mainglobals.current` from its window object, with its scroll bars; the
// entry's window stays null when the system gives none. Stores the limited rectangle back.
void setprocid();
// Shows (0) or hides the current window.
void setinvis(SInt16 invisible);
// Show or hide a dialog window, with the zoom transition from `dialogorigin` when transitions are on.
void myShowWindow(WindowRef window);
void myHideWindow(WindowRef window);
