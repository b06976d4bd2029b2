// Ending the process: the toolkit first, whose static application object otherwise crashes in its
// teardown.
#pragma once

[[noreturn]] void exitprogram(int status);
