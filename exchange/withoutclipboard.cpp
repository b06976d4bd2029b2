// The engine without the clipboard of objects: there is nothing of its own on it to release.
#include "exchange/killallseams.h"

void killall() {}
