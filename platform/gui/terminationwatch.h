// The toolkit's modal loops (message boxes, menus) end when a signal asks the program to end.
#pragma once

#include <functional>

class QObject;
class QTimer;

// Starts `watch`, which calls `end` (in `context`, on the loop's thread) once a termination signal
// was caught; the loop that `end` finishes can then let the program end the orderly way. The
// watch stops with the timer.
void WatchForTermination(QTimer& watch, QObject* context, std::function<void()> end);
