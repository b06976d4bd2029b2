// The engine without window visibility properties: every window shows when its layer does.
#include "properties/latentvisseams.h"

SInt16 getwindowlatentvis(WindowRef) { return 1; }
