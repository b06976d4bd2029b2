// Ending the editing modes, for suites that bring no double of their own: none is on.
#include "fields/editmodes.h"

short putdownmodes() { return 0; }
