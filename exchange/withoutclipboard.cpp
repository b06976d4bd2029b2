// The engine without the clipboard of objects and drags: there is nothing of its own on it to
// release, and no drag of field text starts.
#include "exchange/dragtextseams.h"
#include "exchange/killallseams.h"

void killall() {}
short DragText(spot*) { return 0; }
