// The connection to the display broken under a running program.
#pragma once

#include <string_view>

// When the display goes away the toolkit calls exit() from inside its event handling, which tears
// its application down under the windows still open and crashes: the program ends its own way
// first. `end` (the orderly quit, which does not return) runs when the loss is reported on the
// main thread; a loss reported again on the way out, off the main thread or before `end` is set
// ends the process at once with `status`.
void OnDisplayLost(int status, void (*end)());
// Whether a toolkit diagnostic reports that the connection to the display broke.
bool DisplayLossMessage(std::string_view message);
// The toolkit reported the loss: says so on standard error and ends the program.
[[noreturn]] void DisplayLost();
// Whether the loss was reported. The toolkit's events are no longer pumped then: its X11 platform
// would exit from inside them, in the middle of the quit.
bool DisplayGone();
