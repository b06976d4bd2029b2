// What key handling calls of the field open for editing: closing it and its navigation keys.
// Declared here with the signatures the field editor gives them and defined by it (tests bring
// doubles).
#pragma once

#include "platform/core/mactypes.h"

// Closes the open field, sending "closeField" when its text changed, else "leaveField"; 0 or the
// message result.
short putdownfield();
// Closes the open field without messages; nothing when no field is open.
void putdownfieldutil();
// Home, end, page up and page down in the open scrolling field; 1 when handled.
short handlenavkeys(short key);
