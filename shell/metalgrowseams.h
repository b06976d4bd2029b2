// What the window furniture calls of the shell's metal window drawing: declared with the
// signature its module gives it and defined there (tests bring doubles).
#pragma once

#include "platform/gui/windows.h"

// Erases the grow-box corner of a metal card window with its texture and draws the grip lines.
void myDrawMetalGrow(WindowRef window);
