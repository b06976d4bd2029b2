// A dropped file as text for the text engine: its path, or its content read and made plain text,
// as the keys of the drag ask. It has the form of the text engine's translate-drag hook and is
// installed on no field.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Fills `text` for a request for 'TEXT' from the item's 'hfs ' flavor (a null handle only asks
// whether it could): the HFS path (POSIX with option; items after the first begin with CR) for
// several items, an alias, a folder that is not a package, or neither command nor control down;
// else the file's bytes (control, or a type that is not text), a binary property list as XML
// text (with command or shift), the Mac Roman text of a text file (command alone), or a
// document's plain text (command and shift). A ".txtn" file gives its counted text (what the file
// holds when the count runs past it). 0, -1852 for another flavor or a path that cannot be made,
// or the error of a failed step.
OSErr translatehfsproc(DragRef drag, DragItemRef item, FlavorType requested, Handle text, SInt32 dropOffset,
                       TXHandle record);
