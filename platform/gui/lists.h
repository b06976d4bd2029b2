// One-column lists of Mac Roman cells drawn into a port: rows of text, a selection of whole rows,
// a list definition that draws and highlights each cell, a vertical scroll bar, and click
// tracking by the list's selection flags.
//
// The record is the engine's to read: view, port, indent, cell size, visible rows (top and
// bottom, bottom exclusive), selection flags, click time, last click and data bounds (rows in
// top..bottom, one column). Cells are (v = row, h = column).
#pragma once

#include "platform/gui/controls.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/gui/events.h"

using Cell = Point;
struct ListRec;
using ListPtr = ListRec*;
using ListHandle = ListRec**;
// Messages 0 initialise, 1 draw, 2 highlight, 3 close; data offset and length locate the cell's
// bytes (LGetCell reads them).
using ListDefProcPtr = void (*)(SInt16 message, Boolean selected, Rect* cellRect, Cell cell, SInt16 dataOffset,
                                SInt16 dataLength, ListHandle list);

// Selection flags: one cell only; a drag extends; no disjoint cells; shift does not extend.
enum : SInt16 { lOnlyOne = 0x80, lExtendDrag = 0x40, lNoDisjoint = 0x20, lNoExtend = 0x10 };
enum : SInt16 { lDrawMsg = 1, lHiliteMsg = 2 };

struct ListRec {
  Rect rView;
  GrafPtr port;
  Point indent;
  Point cellSize;
  Rect visible;
  ControlRef vScroll;
  SInt16 selFlags;
  Boolean lActive;
  Boolean drawing;
  UInt32 clickTime;
  Point clikLoc;
  Cell lastClick;
  SInt32 refCon;
  ListDefProcPtr listDefProc;
  Rect dataBounds;
  WindowRef window;
  Handle cells;     // one handle of bytes per row
  Handle selected;  // one byte per row
  Handle userHandle;  // the owner's, untouched by the list
};

// The list definition is the given routine (null: the standard one, which draws the text at the
// indent and inverts selected cells). A cell height of 0 takes the port font's line height, a
// width of 0 the view's width. The vertical bar stands 15 pixels wide against the view's right
// edge, shown from the start when the list draws, else from LSetDrawingMode(true); its maximum
// is the rows that do not fit whole, its value the top row. noErr, or -108 without memory.
OSErr CreateCustomList(const Rect* view, const Rect* dataBounds, Point cellSize, ListDefProcPtr definition,
                       WindowRef window, Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert,
                       ListHandle* out);
// The standard definition (procID 0); null without memory.
ListHandle LNew(const Rect* view, const Rect* dataBounds, Point cellSize, SInt16 procID, WindowRef window,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert);
void LDispose(ListHandle list);
// Drawing on shows the vertical bar too; drawing off leaves it as it is.
void LSetDrawingMode(Boolean drawIt, ListHandle list);
// Inserts count rows before rowNum (past the end: appended); the first new row's number.
SInt16 LAddRow(SInt16 count, SInt16 rowNum, ListHandle list);
// Deletes count rows from rowNum; count 0 deletes every row.
void LDelRow(SInt16 count, SInt16 rowNum, ListHandle list);
void LSetCell(const void* data, SInt16 length, Cell cell, ListHandle list);
// Copies at most *length bytes out and sets *length to the number copied.
void LGetCell(void* data, SInt16* length, Cell cell, ListHandle list);
void LCellSize(Point size, ListHandle list);
// Scrolls by rows (positive: down the list), pinned so the top row stays within the rows.
void LScroll(SInt16 dCols, SInt16 dRows, ListHandle list);
// Draws the visible cells into the list's port (the region is not consulted).
void LUpdate(RgnHandle region, ListHandle list);
// Tracks a click at the point (the list's port coordinates) with the modifiers (shiftKey,
// cmdKey); true for the second click of a double click on the same cell.
Boolean LClick(Point pt, EventModifiers modifiers, ListHandle list);
// The same for a press made at tick `when` (an event's): a double click is timed by when its
// presses were made, however late the program reads them.
Boolean LClickAt(Point pt, EventModifiers modifiers, UInt32 when, ListHandle list);
// The cell of the last click; (-1, -1) when it was on no cell.
Cell LLastClick(ListHandle list);
// With next, the first selected cell at or after *cell (true), else whether *cell is selected.
Boolean LGetSelect(Boolean next, Cell* cell, ListHandle list);
void LSetSelect(Boolean selected, Cell cell, ListHandle list);
// Scrolls the first selected cell into view (nothing without one).
void LAutoScroll(ListHandle list);
void SetListPort(ListHandle list, GrafPtr port);
// The vertical bar moves with the view.
void SetListViewBounds(ListHandle list, const Rect* view);
ControlRef GetListVerticalScrollBar(ListHandle list);
