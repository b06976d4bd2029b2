// A test program started by hand restarts itself through support/testenv, so that it runs in the
// environment CTest gives it.
#pragma once

// Returns only when the program already runs there; else replaces it (or ends it, when the script
// cannot start).
void EnterTestEnvironment(char** argv);
