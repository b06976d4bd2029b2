// Dropped rich text collected into a text record: an item's RTF, or an RTF file, read through the
// RTF reader at the record's selection.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Reads item `index` (1-based) into the record at its selection: its "RTF " flavor, else the RTF
// file its 'hfs ' flavor names. -1852 when the item holds neither, the reader is absent or the
// file is another kind of document (no conversion of those exists), else the reader's result.
OSErr CollectOneRTFItemIntoTXRec(DragRef drag, UInt16 index, TXHandle rec);
