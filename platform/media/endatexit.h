// Sound streams ended at exit while the toolkit's sound engine still stands.
//
// The engine is made with the first stream and freed by an exit handler of its own. Where the
// application outlives it (the application ends in an exit handler registered earlier), the
// layer's threads go on feeding and reading their streams after the engine has gone, which takes
// the process down. Exit handlers run in the reverse order of their registration, so an end
// registered once a stream has started runs before the engine goes. Once the application has
// ended, the layer's threads run nothing more, and the end does nothing.
#pragma once

#include <cstdlib>

// Registers end (once) to run at exit; called after a stream has started.
template <void (*end)()>
void endatexit() {
  [[maybe_unused]] static const bool registered = std::atexit(end) == 0;
}
