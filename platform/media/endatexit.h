// Sound streams ended at exit while the toolkit's sound engine still stands.
//
// The engine is made with the first stream and freed by an exit handler of its own, while the
// layer's threads go on feeding and reading their streams until the process ends: a stream used
// after the engine has gone takes the process down. Exit handlers run in the reverse order of their
// registration, so an end registered once a stream has started runs before the engine goes.
#pragma once

#include <cstdlib>

// Registers end (once) to run at exit; called after a stream has started.
template <void (*end)()>
void endatexit() {
  [[maybe_unused]] static const bool registered = std::atexit(end) == 0;
}
