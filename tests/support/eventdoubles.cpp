// Test doubles of the platform's events, cursors and window regions.
#include "tests/support/eventdoubles.h"

EventDoubles& eventDoubles() {
  static EventDoubles doubles;
  return doubles;
}

void GetMouse(Point* mouseLoc) { *mouseLoc = eventDoubles().mouse; }
UInt32 GetDblTime() { return eventDoubles().doubleClickTime; }
void ObscureCursor() { ++eventDoubles().obscured; }
void InitCursor() { ++eventDoubles().arrowShown; }
CursHandle GetCursor(SInt16 id) { return id == 1 ? &eventDoubles().ibeamPtr : nullptr; }
void SetCursor(const Cursor* cursor) {
  if (cursor == eventDoubles().ibeamPtr) ++eventDoubles().ibeamShown;
}
// Ports stand at the screen's origin.
void GlobalToLocal(Point*) {}
void LocalToGlobal(Point*) {}
WindowRef GetWindowFromPort(CGrafPtr) { return nullptr; }
OSStatus ValidWindowRgn(WindowRef, RgnHandle) { return noErr; }
