// One-column lists of Mac Roman cells: rows, selection, drawing through the list definition,
// click tracking and the vertical scroll bar.
#include "platform/gui/lists.h"

#include <algorithm>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"

namespace {

// Keeps a one-column list as a record with two parallel arrays, one text handle and one selection
// byte for each row, whose length dataBounds gives. Changes to the rows, the cell size, the view
// or the scroll position go through setvisible, which works out the rows in view and sets the
// scroll bar to match. Cells are drawn and highlighted through calldefinition, which skips those
// out of view and lists with drawing off, so data can change without showing. LClickAt either
// hands the click to the bar or selects a row and follows the mouse.
constexpr Cell kNoCell{-1, -1};

SInt16 rows(ListHandle l) { return (*l)->dataBounds.bottom - (*l)->dataBounds.top; }
Handle* cellhandles(ListHandle l) { return reinterpret_cast<Handle*>(*(*l)->cells); }
UInt8* selections(ListHandle l) { return reinterpret_cast<UInt8*>(*(*l)->selected); }
bool validcell(ListHandle l, Cell c) { return c.h == 0 && c.v >= 0 && c.v < rows(l); }
// Rows wholly inside the view.
SInt16 fullrows(ListHandle l) {
  // Rounds down, with the row height held to at least 1 against division by zero: a view 50 high
  // with rows of 16 has 3 full rows.
  return SInt16(((*l)->rView.bottom - (*l)->rView.top) / std::max<SInt16>((*l)->cellSize.v, 1));
}
SInt16 visiblerows(ListHandle l) {
  const SInt16 h = std::max<SInt16>((*l)->cellSize.v, 1);
  const SInt16 view = (*l)->rView.bottom - (*l)->rView.top;
  // Rounds up to count a partly shown last row: (50 + 15) / 16 gives 4.
  return SInt16((view + h - 1) / h);
}

// Takes top as given, so callers keep it in range, and draws no cells. visible.bottom may lie past
// the last row, which is why drawing also checks the row count.
void setvisible(ListHandle l, SInt16 top) {
  (*l)->visible.top = top;
  (*l)->visible.bottom = SInt16(top + visiblerows(l));
  (*l)->visible.left = 0;
  (*l)->visible.right = 1;
  if (ControlRef bar = (*l)->vScroll) {
    // The thumb spans the rows in view, so its length tells how much of the list shows.
    SetControlViewSize(bar, fullrows(l));
    // The last top row that still fills the view: 10 rows with 3 full ones give 7, and a list
    // shorter than the view gives 0.
    SetControl32BitMaximum(bar, std::max(0, rows(l) - fullrows(l)));
    SetControl32BitValue(bar, top);
  }
}

// The vertical bar stands against the view's right edge, as tall as the view.
Rect barbounds(const Rect& view) { return Rect{view.top, view.right, view.bottom, SInt16(view.right + 15)}; }

// Rows are placed relative to visible.top: with the view at 100, top row 5 and height 16, row 7
// spans 132 to 148.
Rect cellrect(ListHandle l, Cell c) {
  const ListRec& r = **l;
  const SInt16 top = SInt16(r.rView.top + (c.v - r.visible.top) * r.cellSize.v);
  return Rect{top, r.rView.left, SInt16(top + r.cellSize.v), SInt16(r.rView.left + r.cellSize.h)};
}

// Calls the definition with the port set to the list's, clipped to the view.
void calldefinition(ListHandle l, SInt16 message, Cell c) {
  ListRec& r = **l;
  if (!r.drawing || r.port == nullptr || !validcell(l, c) || c.v < r.visible.top || c.v >= r.visible.bottom) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(r.port);
  RgnHandle clip = NewRgn(), view = NewRgn();
  GetClip(clip);
  RectRgn(view, &r.rView);
  // Intersecting with the port's own clip keeps hidden what it already hid, and the view cuts off
  // a partly shown bottom row.
  SectRgn(clip, view, view);
  SetClip(view);
  Rect cr = cellrect(l, c);
  const SInt16 length = SInt16(GetHandleSize(cellhandles(l)[c.v]));
  (*l)->listDefProc(message, selections(l)[c.v] != 0, &cr, c, 0, length, l);
  // The clip goes back before the port does, since SetClip acts on the current port.
  SetClip(clip);
  DisposeRgn(clip);
  DisposeRgn(view);
  SetPort(saved);
}

void standarddefinition(SInt16 message, Boolean selected, Rect* cellRect, Cell cell, SInt16, SInt16 length,
                        ListHandle list) {
  if (message == lDrawMsg) {
    EraseRect(cellRect);
    char text[256];
    SInt16 n = std::min<SInt16>(length, 255);
    LGetCell(text, &n, cell, list);
    MoveTo(SInt16(cellRect->left + (*list)->indent.h), SInt16(cellRect->top + (*list)->indent.v));
    DrawText(text, 0, n);
    if (selected) InvertRect(cellRect);
  } else if (message == lHiliteMsg) {
    // Inverting serves both selecting and deselecting, because select sends this message only when
    // the state changes.
    InvertRect(cellRect);
  }
}

void select(ListHandle l, SInt16 row, bool on) {
  if (row < 0 || row >= rows(l) || (selections(l)[row] != 0) == on) return;
  selections(l)[row] = on ? 1 : 0;
  calldefinition(l, lHiliteMsg, Cell{row, 0});
}

void selectonly(ListHandle l, SInt16 row) {
  for (SInt16 i = 0; i < rows(l); ++i) select(l, i, i == row);
}

void selectrange(ListHandle l, SInt16 a, SInt16 b) {
  const SInt16 lo = std::min(a, b), hi = std::max(a, b);
  for (SInt16 i = 0; i < rows(l); ++i) select(l, i, i >= lo && i <= hi);
}

SInt16 rowat(ListHandle l, Point pt) {
  const ListRec& r = **l;
  if (pt.h < r.rView.left || pt.h >= r.rView.right) return -1;
  const SInt32 offset = pt.v - r.rView.top;
  // Handled apart because division truncates toward zero: -5 / 16 is 0 and would name the top row.
  if (offset < 0) return SInt16(r.visible.top - 1);
  return SInt16(r.visible.top + offset / std::max<SInt16>(r.cellSize.v, 1));
}

// The action procedure receives only the bar and the part, so LClickAt leaves the list here for
// the length of TrackControl.
ListHandle tracking = nullptr;
void scrollaction(ControlRef bar, SInt16 part) {
  ListHandle l = tracking;
  if (l == nullptr) return;
  // One row less than is in view, so with 4 rows showing, a page down makes the last of them the
  // first.
  const SInt16 page = SInt16(std::max(visiblerows(l) - 1, 1));
  SInt16 d = 0;
  switch (part) {
    case kControlUpButtonPart: d = -1; break;
    case kControlDownButtonPart: d = 1; break;
    case kControlPageUpPart: d = SInt16(-page); break;
    case kControlPageDownPart: d = page; break;
    // The bar already holds the dragged value, so its distance from visible.top is what remains to
    // scroll.
    case kControlIndicatorPart: d = SInt16(GetControl32BitValue(bar) - (*l)->visible.top); break;
    default: return;
  }
  LScroll(0, d, l);
}

}  // namespace

OSErr CreateCustomList(const Rect* view, const Rect* dataBounds, Point cellSize, ListDefProcPtr definition,
                       WindowRef window, Boolean drawIt, Boolean, Boolean, Boolean scrollVert, ListHandle* out) {
  *out = nullptr;
  // Cleared memory lets LDispose run on a half-built list: null handles are skipped and the row
  // count is 0.
  auto l = reinterpret_cast<ListHandle>(NewHandleClear(sizeof(ListRec)));
  if (l == nullptr) return memFullErr;
  ListRec& r = **l;
  r.rView = *view;
  r.window = window;
  r.port = window ? GetWindowPort(window) : nullptr;
  if (r.port == nullptr) GetPort(&r.port);
  r.listDefProc = definition ? definition : standarddefinition;
  r.cells = NewHandle(0);
  r.selected = NewHandle(0);
  r.drawing = drawIt;
  r.lActive = true;
  r.lastClick = kNoCell;
  if (r.cells == nullptr || r.selected == nullptr) {
    LDispose(l);
    return memFullErr;
  }
  FontInfo info{};
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // The metrics must come from the list's own port; ascent 12, descent 3 and leading 1 make a
  // default row height of 16.
  if (r.port) SetPort(r.port);
  GetFontInfo(&info);
  SetPort(saved);
  (*l)->cellSize.v = cellSize.v ? cellSize.v : SInt16(info.ascent + info.descent + info.leading);
  (*l)->cellSize.h = cellSize.h ? cellSize.h : SInt16(view->right - view->left);
  (*l)->indent = Point{info.ascent, 4};
  if (scrollVert && window) {
    const Rect bar = barbounds(*view);
    ControlRef c = nullptr;
    if (CreateScrollBarControl(window, &bar, 0, 0, 0, 0, true, nullptr, &c) == noErr) {
      // The bar shows with the list: a list filled before it is drawn shows it when drawing starts.
      if (!drawIt) HideControl(c);
      (*l)->vScroll = c;
    }
  }
  (*l)->dataBounds = Rect{0, 0, 0, 1};
  if (dataBounds && dataBounds->bottom > dataBounds->top) LAddRow(SInt16(dataBounds->bottom - dataBounds->top), 0, l);
  setvisible(l, 0);
  *out = l;
  return noErr;
}

ListHandle LNew(const Rect* view, const Rect* dataBounds, Point cellSize, SInt16, WindowRef window, Boolean drawIt,
                Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert) {
  ListHandle l = nullptr;
  CreateCustomList(view, dataBounds, cellSize, nullptr, window, drawIt, hasGrow, scrollHoriz, scrollVert, &l);
  return l;
}

void LDispose(ListHandle l) {
  if (l == nullptr) return;
  if ((*l)->cells) {
    for (SInt16 i = 0; i < rows(l); ++i) DisposeHandle(cellhandles(l)[i]);
    DisposeHandle((*l)->cells);
  }
  if ((*l)->selected) DisposeHandle((*l)->selected);
  if ((*l)->vScroll) DisposeControl((*l)->vScroll);
  DisposeHandle(reinterpret_cast<Handle>(l));
}

void LSetDrawingMode(Boolean drawIt, ListHandle l) {
  (*l)->drawing = drawIt;
  // Drawing off only brackets changes, so the bar stays up through them.
  if (drawIt && (*l)->vScroll) ShowControl((*l)->vScroll);
}

// Inserts empty, unselected rows and returns the row where they begin; a rowNum past the end
// appends. It does not redraw the cells, so a caller follows with LUpdate.
SInt16 LAddRow(SInt16 count, SInt16 rowNum, ListHandle l) {
  const SInt16 n = rows(l);
  rowNum = std::clamp<SInt16>(rowNum, 0, n);
  if (count <= 0) return rowNum;
  SetHandleSize((*l)->cells, Size((n + count) * sizeof(Handle)));
  SetHandleSize((*l)->selected, Size(n + count));
  if (MemError() != noErr) return rowNum;
  // The ranges can overlap, hence memmove: inserting 1 row at 2 among 5 moves rows 2 to 4 up to 3
  // to 5.
  std::memmove(cellhandles(l) + rowNum + count, cellhandles(l) + rowNum, size_t(n - rowNum) * sizeof(Handle));
  std::memmove(selections(l) + rowNum + count, selections(l) + rowNum, size_t(n - rowNum));
  for (SInt16 i = 0; i < count; ++i) {
    cellhandles(l)[rowNum + i] = NewHandle(0);
    selections(l)[rowNum + i] = 0;
  }
  (*l)->dataBounds.bottom = SInt16((*l)->dataBounds.bottom + count);
  setvisible(l, (*l)->visible.top);
  return rowNum;
}

// A count of 0 empties the list whatever rowNum is; a count reaching past the end is cut to the
// rows there are.
void LDelRow(SInt16 count, SInt16 rowNum, ListHandle l) {
  const SInt16 n = rows(l);
  if (count == 0) {
    rowNum = 0;
    count = n;
  }
  if (rowNum < 0 || rowNum >= n) return;
  count = std::min<SInt16>(count, SInt16(n - rowNum));
  for (SInt16 i = 0; i < count; ++i) DisposeHandle(cellhandles(l)[rowNum + i]);
  std::memmove(cellhandles(l) + rowNum, cellhandles(l) + rowNum + count, size_t(n - rowNum - count) * sizeof(Handle));
  std::memmove(selections(l) + rowNum, selections(l) + rowNum + count, size_t(n - rowNum - count));
  // Shrinks only after the rows behind have moved down, or the tail would be lost.
  SetHandleSize((*l)->cells, Size((n - count) * sizeof(Handle)));
  SetHandleSize((*l)->selected, Size(n - count));
  (*l)->dataBounds.bottom = SInt16((*l)->dataBounds.bottom - count);
  // Keeps top on an existing row: when 10 rows with top 8 become 4, top becomes 3, and an empty
  // list gives 0.
  setvisible(l, std::min<SInt16>((*l)->visible.top, std::max<SInt16>(SInt16(rows(l) - 1), 0)));
}

void LSetCell(const void* data, SInt16 length, Cell cell, ListHandle l) {
  if (!validcell(l, cell) || length < 0) return;
  Handle h = cellhandles(l)[cell.v];
  SetHandleSize(h, length);
  if (MemError() == noErr && length > 0) std::memcpy(*h, data, size_t(length));
  calldefinition(l, lDrawMsg, cell);
}

// The length goes in as the room in data and comes out as the bytes copied, 0 for a cell outside
// the list; no terminator is added.
void LGetCell(void* data, SInt16* length, Cell cell, ListHandle l) {
  if (!validcell(l, cell)) {
    *length = 0;
    return;
  }
  Handle h = cellhandles(l)[cell.v];
  *length = std::min<SInt16>(*length, SInt16(GetHandleSize(h)));
  if (*length > 0) std::memcpy(data, *h, size_t(*length));
}

void LCellSize(Point size, ListHandle l) {
  (*l)->cellSize = size;
  setvisible(l, (*l)->visible.top);
}

void LScroll(SInt16, SInt16 dRows, ListHandle l) {
  const SInt16 top =
      std::clamp<SInt16>(SInt16((*l)->visible.top + dRows), 0, std::max<SInt16>(SInt16(rows(l) - fullrows(l)), 0));
  if (top == (*l)->visible.top) return;
  setvisible(l, top);
  LUpdate(nullptr, l);
}

void LUpdate(RgnHandle, ListHandle l) {
  const ListRec& r = **l;
  if (!r.drawing || r.port == nullptr) return;
  for (SInt16 row = r.visible.top; row < std::min<SInt16>(r.visible.bottom, rows(l)); ++row)
    calldefinition(l, lDrawMsg, Cell{row, 0});
}

Boolean LClick(Point pt, EventModifiers modifiers, ListHandle l) { return LClickAt(pt, modifiers, TickCount(), l); }

// Returns true for a second click on the same row within the double-click time. A click on the bar
// returns false and leaves the selection and the last click alone.
Boolean LClickAt(Point pt, EventModifiers modifiers, UInt32 when, ListHandle l) {
  ListRec& r = **l;
  if (r.vScroll && IsControlVisible(r.vScroll)) {
    Rect bar{};
    GetControlBounds(r.vScroll, &bar);
    if (PtInRect(pt, &bar)) {
      tracking = l;
      TrackControl(r.vScroll, pt, scrollaction);
      tracking = nullptr;
      return false;
    }
  }
  const bool onlyone = (r.selFlags & lOnlyOne) != 0;
  const bool extend = !onlyone && (modifiers & shiftKey) && !((r.selFlags & lNoExtend));
  const bool toggle = !onlyone && (modifiers & cmdKey) && !(r.selFlags & lNoDisjoint);
  SInt16 row = rowat(l, pt);
  const bool oncell = row >= 0 && row < rows(l);
  // Read before lastClick is overwritten for the double-click test. A click off the rows stores
  // kNoCell, so it breaks a double click.
  const Cell previous = r.lastClick;
  (*l)->lastClick = oncell ? Cell{row, 0} : kNoCell;
  if (!oncell) return false;
  const bool twice = previous.v == row && previous.h == 0 && when - (*l)->clickTime <= GetDblTime();
  (*l)->clickTime = when;
  SInt16 anchor = row;
  if (extend) {
    Cell first{0, 0};
    // With rows 2 and 4 selected, an extending click on row 6 anchors at 2 and selects 2 to 6.
    if (LGetSelect(true, &first, l)) anchor = first.v < row ? first.v : row;
    selectrange(l, anchor, row);
  } else if (toggle) {
    select(l, row, selections(l)[row] == 0);
  } else {
    selectonly(l, row);
  }
  // Dragging: past the view the list scrolls; with lExtendDrag the range follows the mouse.
  Point at{};
  while (TrackMouse(&at)) {
    GlobalToLocal(&at);
    if (at.v < (*l)->rView.top) LScroll(0, -1, l);
    else if (at.v >= (*l)->rView.bottom) LScroll(0, 1, l);
    const SInt16 under = rowat(l, at);
    if (under < 0 && at.v >= (*l)->rView.top) continue;  // beside the list
    const SInt16 dragged = std::clamp<SInt16>(under, 0, SInt16(rows(l) - 1));
    if (dragged == row) continue;
    row = dragged;
    // Without lExtendDrag, even a drag begun with shift or command leaves a single row selected
    // once it reaches another row.
    if (onlyone || !((*l)->selFlags & lExtendDrag)) selectonly(l, row);
    else selectrange(l, anchor, row);
    (*l)->lastClick = Cell{row, 0};
  }
  return twice;
}

Cell LLastClick(ListHandle l) { return (*l)->lastClick; }

Boolean LGetSelect(Boolean next, Cell* cell, ListHandle l) {
  if (!next) return validcell(l, *cell) && selections(l)[cell->v] != 0;
  // The search includes the given cell, so a caller stepping through the selection adds 1 to v
  // after each hit; without a hit the cell is unchanged.
  for (SInt16 i = std::max<SInt16>(cell->v, 0); i < rows(l); ++i)
    if (selections(l)[i]) {
      *cell = Cell{i, 0};
      return true;
    }
  return false;
}

void LSetSelect(Boolean selected, Cell cell, ListHandle l) {
  if (validcell(l, cell)) select(l, cell.v, selected);
}

void SetListPort(ListHandle l, GrafPtr port) { (*l)->port = port; }

void SetListViewBounds(ListHandle l, const Rect* view) {
  (*l)->rView = *view;
  if (ControlRef bar = (*l)->vScroll) {
    const Rect bounds = barbounds(*view);
    SetControlBounds(bar, &bounds);
  }
  setvisible(l, (*l)->visible.top);
}

ControlRef GetListVerticalScrollBar(ListHandle l) { return (*l)->vScroll; }

void LAutoScroll(ListHandle list) {
  if (list == nullptr) return;
  Cell cell{0, 0};
  if (!LGetSelect(true, &cell, list)) return;
  // The bottom is exclusive: with rows 0 to 3 in view, a selected row 6 scrolls the list by 3 and
  // becomes the last one showing.
  const Rect& visible = (*list)->visible;
  if (cell.v < visible.top)
    LScroll(0, SInt16(cell.v - visible.top), list);
  else if (cell.v >= visible.bottom)
    LScroll(0, SInt16(cell.v - visible.bottom + 1), list);
}
