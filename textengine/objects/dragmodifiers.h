// Which modifier keys a drag was made or dropped with: a key counts when it was down at the
// drag's mouse-down or at its mouse-up; 0 when the drag's modifiers cannot be read.
#pragma once

#include "textengine/txtypes.h"

Boolean _TXIsOptionDrag(DragRef drag);
Boolean _TXIsShiftDrag(DragRef drag);
Boolean _TXIsControlDrag(DragRef drag);
Boolean _TXIsCommandDrag(DragRef drag);
