// Dropping into text records: one drag item put into the text at an offset.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Puts the item's TEXT (with the formatting flavors the paste walk finds, unless the record is
// mono-styled), else its utxt, else (when the record allows objects) the first registered object
// type it carries, at the offset. The put's result; -1852 when the item has nothing usable.
OSErr _TXReceiveDragItem(DragRef drag, DragItemRef item, SInt32 dropOffset, TXHandle rec);
