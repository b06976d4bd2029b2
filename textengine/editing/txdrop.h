// Dropping into text records: one drag item put into the text at an offset.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Whether every item carries TEXT, utxt or a registered object type (a drag of no items is
// taken); false for a read-only record.
Boolean TXCanAcceptDrag(DragRef drag, TXHandle rec);
// Whether item 1 carries the private flavor naming this record.
Boolean _TXIsEngineOriginatedDrag(DragRef drag, TXHandle rec);
// With a null handle whether the item has the flavor, else its bytes into the handle. A missing
// flavor goes to the record's translate-drag hook when it has one (its answer returned), else
// -1852.
OSErr _TXGetFlavor(DragRef drag, DragItemRef item, FlavorType type, Handle data, SInt32 dropOffset, TXHandle rec);
// A new empty handle filled by _TXGetFlavor into *data; on failure released and *data null.
OSErr _TXExtractFlavor(DragRef drag, DragItemRef item, FlavorType type, UInt16 allocationOptions, Handle* data,
                       SInt32 dropOffset, TXHandle rec);

// Puts the item's TEXT (with the formatting flavors the paste walk finds, unless the record is
// mono-styled), else its utxt, else (when the record allows objects) the first registered object
// type it carries, at the offset, each fetched by _TXExtractFlavor. utxt comes before TEXT when
// only a script other than Roman holds some of its characters, as for a paste. The put's result;
// -1852 when the item has nothing usable.
OSErr _TXReceiveDragItem(DragRef drag, DragItemRef item, SInt32 dropOffset, TXHandle rec);
