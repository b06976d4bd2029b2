// The engine without the authoring tools: no bitmap or graphic is ever being edited, so the keys
// typed into them go nowhere.
#include "commands/editingseams.h"

void bmapkey() {}
void graphkey() {}
