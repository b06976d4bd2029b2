// The drop hilite drawn around or inside a drag's target, with the screen under it saved so that
// it comes down without a redraw, and the blinking drop caret in fields.
#pragma once

#include "platform/gui/drag.h"
#include "textengine/txtypes.h"

// Draws the 3-pixel hilite along the region (port coordinates) while tracking in a window:
// inside 1 puts the band inside the region, 0 outside it. An unchanged band in the same window is
// not drawn again.
void myShowDragHilite(DragRef drag, RgnHandle region, Boolean inside);
// Takes the hilite down, the screen under it restored.
void myHideDragHilite();
// Takes the hilite down when restore is set and it is not empty, and releases it.
void releasedraghilite();
void HiliteDragField(DragRef drag, Handle list, SInt16 index);
void HiliteDragWindow(DragRef drag, WindowRef window);
// The hilite of an object that is not a field; false when the object has no outline.
Boolean HiliteDragObject(DragRef drag, Handle list, SInt16 index);
// Inverts the drop caret at the offset (twice removes it); nothing without a record.
void weDrawCaret(SInt32 offset, TXHandle rec);
// One caret step at the local point: the auto-scroll of a scrolling field, the insertion
// offset (gInsertPosition) and the blink.
void DoInsertCaret(Point where, Handle list, SInt16 index, TXHandle rec);
// Erases the caret drawn in the record, if any.
void erasedropcaret(TXHandle rec);
