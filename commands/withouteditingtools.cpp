// The engine without paint text: while painting, no text is being typed into the bitmap, so the
// keys that would go into it go nowhere.
#include "commands/editingseams.h"

void bmapkey() {}
