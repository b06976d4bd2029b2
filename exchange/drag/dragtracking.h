// The engine's drag tracking handler: on entering a window, whether it takes the drag and what
// kind of data it carries; while moving in a card window, the target, its hilite and the drop
// caret.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/gui/drag.h"

// Always 0; the reference value is not used.
OSErr MyDefaultTrackingHandler(DragTrackingMessage message, WindowRef window, void* refCon, DragRef drag);
// One tracking step in a browse window.
void TrackDragInBrowseWd(WindowRef window, DragRef drag, DragAttributes attributes, OSType flavor);
// Whether an item carries a flavor.
Boolean dragitemhas(DragRef drag, DragItemRef item, FlavorType type);
// The file an item's 'hfs ' flavor names and the file type stored in it; false without one.
bool droppedfilespec(DragRef drag, DragItemRef item, FSSpec* location, OSType* type);
// What a dropped file becomes, by its stored type or its name's extension (control held makes
// HTML plain text): nothing, rich text, text or a picture.
enum class fileclass { none, richtext, text, picture };
fileclass droppedfileclass(DragRef drag, DragItemRef item, bool browse);
