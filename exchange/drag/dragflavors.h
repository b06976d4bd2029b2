// What a drag offers, read by scripts: the list of its flavors and one flavor of one item as text.
#pragma once

#include "platform/gui/drag.h"

// Each item's flavor types joined by ",", items separated by returns; empty without a drag.
Handle ListDragFlavors(DragRef drag);
// Modes of GetDragData for "hfs ": the file's full path, or its type and creator.
enum : SInt16 { dragdatapath = 0, dragdatatype = 1 };
// One flavor of an item (from 1) as text: an object drag's reference text, a file's path or
// type, else the bytes as they are; "DragReference is empty!" without a drag, "Error <n>" when
// the drag cannot be read; null when there is nothing to give.
Handle GetDragData(DragRef drag, SInt32 item, FlavorType type, SInt16 mode);
