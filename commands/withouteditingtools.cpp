// The engine without the paint tools: no bitmap is ever being painted, so the keys typed into it
// go nowhere.
#include "commands/editingseams.h"

void bmapkey() {}
