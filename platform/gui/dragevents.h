// Where the window widgets' drag events are heard. Inside the platform layer only.
#pragma once

#include "platform/gui/windows.h"

// The window's widget takes drags, its drag events going to the drag handlers.
void WatchWindowDrags(WindowRef window);
