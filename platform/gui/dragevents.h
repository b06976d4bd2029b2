// Where the window widgets' drag events are heard. Inside the platform layer only.
#pragma once

#include "platform/gui/drag.h"
#include "platform/gui/windows.h"

#include <vector>

class QMimeData;

// The window's widget takes drags, its drag events going to the drag handlers.
void WatchWindowDrags(WindowRef window);
// Plays the pointer positions (global) as the window system's drag events of the data sent to
// the windows under them, dropping at the last one when asked; true when a receiver took it.
bool PlayDragEvents(QMimeData& data, const std::vector<DragRouteStep>& steps, bool drop);
