// The GUI layer linked into the program: it is in from the start.
#include "platform/guiload/guiload.h"

void whenheadlessguiloaded(void (*start)()) { start(); }
