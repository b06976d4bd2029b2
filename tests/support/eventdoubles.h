// Test doubles of the platform's events, cursors and window regions (platform/gui/eventseams.h):
// a settable mouse and double-click time, counters of cursor calls, and no windows.
#pragma once

#include "platform/gui/eventseams.h"

struct EventDoubles {
  Point mouse{-1000, -1000};
  UInt32 doubleClickTime = 30;
  int obscured = 0;     // ObscureCursor calls
  int arrowShown = 0;   // InitCursor calls
  int ibeamShown = 0;   // SetCursor calls with the I-beam (cursor 1)
  Cursor* ibeamPtr = reinterpret_cast<Cursor*>(&ibeamShown);
};

EventDoubles& eventDoubles();
