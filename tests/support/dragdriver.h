// Another program's drags in tests: MIME data of its own (text, images, file lists) carried over
// the engine's windows as the window system's drag events, dropped or taken away at the end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gui/drag.h"

struct foreigndrag {
  std::vector<std::pair<std::string, std::string>> formats;  // MIME type, bytes
  std::vector<std::string> files;                            // POSIX paths, as a text/uri-list
};

// Moves the drag through the points (global), then drops it at the last one or takes it away;
// true when a receiver took the drop.
bool sendforeigndrag(const foreigndrag& drag, const std::vector<DragRouteStep>& path, bool drop);
