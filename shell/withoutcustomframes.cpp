// The engine without custom window frames: no window uses a custom definition.
#include "shell/windowmanagement.h"

SInt32 widget(SInt16, WindowRef, SInt16, SInt32) { return 0; }
