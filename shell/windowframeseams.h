// What window updates call of the custom window frames: declared here with the signature that
// module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/gui/windows.h"

// Draws the grip in the bottom-right corner of a metal window.
void myDrawMetalGrow(WindowRef window);
