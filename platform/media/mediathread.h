// The media layer's own thread, where its streams, devices and players live. The thread and what
// lives on it last as long as the process: nothing of it is torn down by another thread at exit.
#pragma once

#include <functional>

// Runs the work on the media thread (started on first use) and waits for it to end.
void onmediathread(const std::function<void()>& work);
