// Dropped pictures and image files: into picture objects and fields in browse windows, as new
// picture graphics in the object-editing tools.
#pragma once

#include "platform/gui/drag.h"

// The accepted flag.
Boolean ReceivePictDropInBrowseWd(WindowRef window, DragRef drag);
// Item `number` (1-based) as a new picture graphic about the drop point (local). 1 when made.
Boolean ReceivePictDropInPointerWd(WindowRef window, DragRef drag, UInt16 number, DragItemRef item, Point where);
