// The engine without the message box window and the menu bar in windows: there is no box to run
// a step in or to hide, no menu line in a bar to click or choose from by key.
#include "shell/menuseams.h"
#include "shell/windowseams.h"

void runmess(SInt16, SInt32) {}
void hidemes() {}
SInt16 countmenulines() { return 0; }
SInt32 MenuEvent(const EventRecord*) { return 0; }
void runmain(SInt16, long, void*) {}
