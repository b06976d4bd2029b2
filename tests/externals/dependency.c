/* The library a search path of its own would bring in: tells the process it was loaded. */
#include <stdlib.h>

__attribute__((constructor)) static void announce(void) { setenv("KV_TEST_DEPENDENCY_LOADED", "1", 1); }

int dependencyvalue(void) { return 1; }
