// Dropped text and rich text: into the field under the drop in browse windows, as new fields in
// the object-editing tools.
#pragma once

#include "platform/gui/drag.h"
#include "shell/windowentry.h"
#include "textengine/txtypes.h"

#include <functional>

// A browse-window drop into a field: where it goes and whether it moves the open field's
// selection there.
struct fielddrop {
  Handle list = nullptr;
  SInt16 index = -1;
  TXHandle rec = nullptr;
  bool open = false;  // the target is the open field
  bool move = false;
};
// The field under the drop; false when there is none, the window takes no items, the open field
// has no drop offset or, for a drop that may move (`movable`), the drop lands on the open field's
// own selection. Leaves the window's port current in a plain drawing state.
bool findfielddrop(WindowRef window, DragRef drag, bool movable, fielddrop* target);
// Sends "mouseDrop" with the drop offset and, unless its handler refused or took the drop,
// inserts through `insert` at that offset: the target opened first, a move removing the source
// with undo. `front` is the front window when the drop began. The accepted flag.
Boolean completefielddrop(WindowRef window, WindowRef front, const fielddrop& target,
                          const std::function<OSErr(TXHandle)>& insert);

// Browse windows: the collected items inserted at the drop offset of the field under the drop,
// a move (with undo) when dragged out of the same open field. Rich puts the items through the RTF
// collector. The accepted flag.
Boolean ReceiveTextDropInBrowseWd(WindowRef window, DragRef drag, bool rich);
// The object-editing tools: item `number` (1-based) as a new scrolling field about the drop point
// (local), each further item 10 pixels right and down. 1 when the field was made.
Boolean ReceiveTextDropInPointerWd(WindowRef window, DragRef drag, UInt16 number, DragItemRef item, Point where,
                                   bool rich);
// Removes the open field's selection for a move (a following space with it when the selection
// is a whole word) and corrects the drop offset behind it.
void weAdjustInsertPtForMove(SInt32* offset);
// A scrolling field made from the record (consumed) in the entry's card, or background while it is
// edited; "newField" sent to it. 0 or the error.
short newField(wind* entry, TXHandle rec);
// The current port in a plain drawing state: black on white, normal pen, srcOr text.
void NormalizeColorAndPen();
