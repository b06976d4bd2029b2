// The engine without custom window frames and wheel handling of its own: no window uses a custom
// definition, and wheel events are left to the platform's scroll bars.
#include "shell/windowmanagement.h"

SInt32 widget(SInt16, WindowRef, SInt16, SInt32) { return 0; }
void ReshapeCustomWindow(WindowRef) {}
void HandleFakeMouseWheelEvent() {}
