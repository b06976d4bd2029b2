// Drop receiving: the receive handler routes a drop by the tool of the card window under it;
// browse windows put it into an object, the object-editing tools make new objects from it.
#pragma once

#include "platform/gui/drag.h"

// The receive handler for every window of the program.
OSErr MyDefaultReceiveHandler(WindowRef window, void* refCon, DragRef drag);

// The browse-mode receiver: an icon onto a button, text, rich text or a picture into the object
// under the drop, other flavors to the scripts. The accepted flag.
Boolean ReceiveDropInBrowseWd(WindowRef window, DragRef drag);
// The object-editing tools' receiver: clones of dragged objects, new fields and picture graphics.
Boolean ReceiveDropInPointerWd(WindowRef window, DragRef drag);
// Places the last object of gTargetQ (a fresh clone) moved by the distance from the drag's
// mouse-down to the drop point (local), selected, with a new id; its layer recorded changed.
void AlignNewObject(Point where);
