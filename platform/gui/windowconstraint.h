// Keeping a window on the screen it mostly lies on.
#pragma once

#include "platform/gui/windows.h"

using WindowConstrainOptions = UInt32;
enum : WindowConstrainOptions {
  // A window too large for the screen goes to the top-left of its usable area instead of staying.
  kWindowConstrainMoveRegardlessOfFit = 1,
};

// Moves the window the least distance that puts the bounds of its region (content or structure)
// inside the usable area (without the desktop's panels) of the screen holding most of it. Its size
// never changes. A window larger than that area stays where it is unless the options say to move
// it regardless.
OSStatus ConstrainWindowToScreen(WindowRef window, WindowRegionCode region, WindowConstrainOptions options);
