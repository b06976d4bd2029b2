// Dialog list records: one-column single-selection lists whose rows carry a 32-bit id besides
// their text (at most 255 bytes), to fill, sort, draw and click in a dialog and to select, read
// and change rows by id. The ids live in the list's user handle, one big-endian i32 per row.
#pragma once

#include "platform/gui/lists.h"

// A new empty list in the current port's window: the rectangle less the scroll bar at the right,
// its height cut to whole rows of the port font (less 1 pixel); one row at a time, no empty
// selection, vertical auto-scroll; drawing off. Null without memory.
ListHandle initlist(const Rect* rectangle, SInt16 scrollwidth);
void dumplist(ListHandle list);
// Every row gone and the view erased.
void purgelist(ListHandle list);
// The view, widened by the scroll bar and outset by 4, to be drawn again.
void invalist(ListHandle list, SInt16 scrollwidth);
void addlist(ConstStr255Param text, ListHandle list, SInt32 id);
// Rows sorted by text in the user's language; rows with empty texts last.
void orderlist(ListHandle list);
// A click tracked at the point: 3 when no row is selected after it (id untouched), else the id of
// the first selected row and 4 for a double click, 1 when that row was selected before, 2 when not.
SInt32 hitlist(ListHandle list, Point where, SInt32* id);
// The list and its frame drawn in its port, active as the window's root control is.
void drawlist(ListHandle list);
// Selects the first row with the id (deselecting the selected one) and scrolls it into view: 1,
// or 0 when no row has it.
SInt32 selectmem(ListHandle list, SInt32 id);
void setlistidtext(ListHandle list, ConstStr255Param text, SInt32 id);
// The first selected row's id, index, text (and cell), or a new text for it; false without one.
Boolean getselid(ListHandle list, SInt32* id);
Boolean getselidx(ListHandle list, SInt16* row);
Boolean getseltext(ListHandle list, Cell* cell, Str255 text);
Boolean setseltext(ListHandle list, ConstStr255Param text);
