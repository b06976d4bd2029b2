// Dropped items collected into a text record as text, one item at a time.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Appends item `index` (1-based) at the end of the record's text and leaves the selection at the
// end: as the text engine takes it (TEXT with its styles, utxt, objects), else its TEXT and styl,
// else a dropped text file (TEXT, ttxt, ttro, utxt, UTF8; HTML with control): a ".txtn" file's
// counted text, a binary ".plist" as XML text, else the whole file. With control down the bytes
// go in as they are; otherwise their encoding is sniffed, they are decoded and line ends become
// CR. 0 (also for an item of another kind, which inserts nothing), -108 when it does not fit, or
// the error of a failed step.
OSErr CollectOneDraggedTextItem(DragRef drag, UInt16 index, TXHandle rec);
