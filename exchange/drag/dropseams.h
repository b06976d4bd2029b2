// What the engine's drag handlers call of the drop receiving, declared here with the signature
// the receiving side gives it and defined by it (the program's stand-in refuses every drop).
#pragma once

#include "platform/gui/drag.h"

// The receive handler for every window of the program.
OSErr MyDefaultReceiveHandler(WindowRef window, void* refCon, DragRef drag);
