// Dialog list records over the platform's lists.
#include "fields/dialoglists.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "fields/listfields.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/collation.h"
#include "platform/gui/controls.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windowports.h"
#include "values/runtime.h"

namespace {

// drawlist takes no scroll bar width, so its erase and its frame count on a list made with a bar
// this wide.
constexpr SInt16 kFrameScrollWidth = 15;

Handle idsof(ListHandle list) { return (*list)->userHandle; }

SInt16 rowcount(ListHandle list) { return SInt16((*list)->dataBounds.bottom - (*list)->dataBounds.top); }

// Row 3 is read at byte 12. Nothing is checked here: each caller first makes sure that the handle
// covers the row.
SInt32 idat(Handle ids, SInt16 row) { return getbe32s(*ids + row * 4); }

std::string textat(ListHandle list, SInt16 row) {
  char bytes[255];
  SInt16 length = sizeof bytes;
  LGetCell(bytes, &length, Cell{row, 0}, list);
  return std::string(bytes, size_t(length));
}

// The first row with the id, or -1.
SInt16 rowof(ListHandle list, SInt32 id) {
  Handle ids = idsof(list);
  if (ids == nullptr) return -1;
  // The shorter of the two counts bounds the search: five rows with 12 bytes of ids are searched
  // up to row 2 only.
  const SInt16 n = SInt16(std::min<Size>(rowcount(list), GetHandleSize(ids) / 4));
  for (SInt16 row = 0; row < n; ++row)
    if (idat(ids, row) == id) return row;
  return -1;
}

// Empty texts after every other; the rest as the user's language orders them.
bool before(const std::string& a, const std::string& b) {
  // Two empty texts come out as neither before the other, which the sort needs for a consistent
  // order; "x" goes before an empty text, and an empty text before nothing.
  if (a.empty() || b.empty()) return !a.empty() && b.empty();
  return CollateMacRoman(a, b) < 0;
}

}  // namespace

ListHandle initlist(const Rect* rectangle, SInt16 scrollwidth) {
  Rect view = *rectangle;
  view.right = SInt16(view.right - scrollwidth);
  FontInfo font{};
  GetFontInfo(&font);
  const SInt16 h = SInt16(font.ascent + font.descent + font.leading + 2);
  // A view 100 high with rows of 16 becomes 96 high here, then 95 below. The test of h also keeps
  // a zero height out of the division.
  if (h > 0 && (view.bottom - view.top) % h != 0) view.bottom = SInt16(view.top + (view.bottom - view.top) / h * h);
  view.bottom = SInt16(view.bottom - 1);
  GrafPtr port = nullptr;
  GetPort(&port);
  const Rect bounds{0, 0, 0, 1};
  ListHandle list = nullptr;
  if (CreateCustomList(&view, &bounds, Point{h, 0}, MyListDefinition, GetWindowFromPort(port), false, false, false,
                       true, &list) != noErr ||
      list == nullptr)
    return nullptr;
  // The bar stays inside the frame drawn one pixel outside the view.
  if (ControlRef bar = GetListVerticalScrollBar(list)) {
    Rect bounds{};
    GetControlBounds(bar, &bounds);
    InsetRect(&bounds, 0, 1);
    SetControlBounds(bar, &bounds);
  }
  (*list)->userHandle = NewHandle(0);
  if ((*list)->userHandle == nullptr) {
    LDispose(list);
    return nullptr;
  }
  (*list)->selFlags = SInt16(lOnlyOne | 0x02);
  (*list)->refCon = 0;
  return list;
}

void dumplist(ListHandle list) {
  if (list == nullptr) return;
  // The ids were allocated by initlist, not by the list itself, so they are freed here, before
  // LDispose takes away the record that points to them.
  if (Handle ids = idsof(list); ids != nullptr && ishandlevalid(ids)) DisposeHandle(ids);
  (*list)->userHandle = nullptr;
  LDispose(list);
}

void purgelist(ListHandle list) {
  LSetDrawingMode(false, list);
  // A count of 0 deletes every row. Drawing stays off afterwards, and the erase below goes to the
  // current port, which the caller must have set to the list's.
  LDelRow(0, 0, list);
  if (Handle ids = idsof(list)) SetHandleSize(ids, 0);
  EraseRect(&(*list)->rView);
}

void invalist(ListHandle list, SInt16 scrollwidth) {
  Rect area = (*list)->rView;
  area.right = SInt16(area.right + scrollwidth);
  InsetRect(&area, -4, -4);
  if ((*list)->window != nullptr) InvalWindowRect((*list)->window, &area);
}

void addlist(ConstStr255Param text, ListHandle list, SInt32 id) {
  Handle ids = idsof(list);
  if (ids == nullptr) return;
  const SInt16 row = LAddRow(1, rowcount(list), list);
  const std::string_view bytes = PascalView(text);
  LSetCell(bytes.data(), SInt16(bytes.size()), Cell{row, 0}, list);
  const Size size = GetHandleSize(ids);
  // Row 4 needs 20 bytes. The size is read back to see whether the handle grew; if not, the old
  // size is restored and the row deleted, so that rows and ids stay in step.
  SetHandleSize(ids, Size(row + 1) * 4);
  if (GetHandleSize(ids) != Size(row + 1) * 4) {
    SetHandleSize(ids, size);
    LDelRow(1, row, list);
    return;
  }
  putbe32(*ids + row * 4, UInt32(id));
}

void orderlist(ListHandle list) {
  Handle ids = idsof(list);
  const SInt16 n = rowcount(list);
  if (n == 0 || ids == nullptr || !ishandlevalid(ids) || GetHandleSize(ids) < Size(n) * 4) return;
  // Copies of all texts and ids come first, because the last loop overwrites the rows in place.
  std::vector<std::string> texts;
  std::vector<SInt32> given;
  for (SInt16 row = 0; row < n; ++row) {
    texts.push_back(textat(list, row));
    given.push_back(idat(ids, row));
  }
  std::vector<size_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Sorts row numbers, not rows: texts b, empty, a with ids 1, 2, 3 give the order 2, 0, 1 and so
  // the ids 3, 1, 2. Equal texts keep their order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(texts[a], texts[b]); });
  const Boolean drawing = (*list)->drawing;
  LSetDrawingMode(false, list);
  for (SInt16 row = 0; row < n; ++row) {
    const size_t from = order[size_t(row)];
    putbe32(*ids + row * 4, UInt32(given[from]));
    LSetCell(texts[from].data(), SInt16(texts[from].size()), Cell{row, 0}, list);
  }
  LSetDrawingMode(drawing, list);
}

SInt32 hitlist(ListHandle list, Point where, SInt32* id) {
  SInt16 earlier = -1;
  // Read before LClick changes the selection. With nothing selected it stays -1, which no row
  // equals, so a single click that then selects a row is answered with 2.
  getselidx(list, &earlier);
  const Boolean twice = LClick(where, 0, list);
  SInt16 row = -1;
  if (!getselidx(list, &row)) return 3;
  Handle ids = idsof(list);
  if (ids != nullptr && GetHandleSize(ids) >= Size(row + 1) * 4) *id = idat(ids, row);
  if (twice) return 4;
  return row == earlier ? 1 : 2;
}

void drawlist(ListHandle list) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort((*list)->port);
  ControlRef root = nullptr;
  const bool active = (*list)->window != nullptr && GetRootControl((*list)->window, &root) == noErr && IsControlActive(root);
  ThemeDrawingState state = nullptr;
  GetThemeDrawingState(&state);
  NormalizeThemeDrawingState();
  SetThemeBackground(kThemeBrushDocumentWindowBackground, 32, true);
  Rect area = (*list)->rView;
  area.right = SInt16(area.right + kFrameScrollWidth);
  Rect erase = area;
  InsetRect(&erase, -1, -1);
  EraseRect(&erase);
  // initlist, purgelist and setlistidtext leave drawing off; without this the update would show
  // nothing. It stays on afterwards.
  LSetDrawingMode(true, list);
  LUpdate(nullptr, list);
  DrawThemeListBoxFrame(&area, active ? kThemeStateActive : kThemeStateInactive);
  SetThemeDrawingState(state, true);
  SetPort(saved);
}

SInt32 selectmem(ListHandle list, SInt32 id) {
  Cell cell{0, 0};
  // The old selection goes before the id is looked up, so an answer of 0 leaves no row selected.
  if (LGetSelect(true, &cell, list)) LSetSelect(false, cell, list);
  const SInt16 row = rowof(list, id);
  if (row < 0) return 0;
  LSetSelect(true, Cell{row, 0}, list);
  LAutoScroll(list);
  return 1;
}

void setlistidtext(ListHandle list, ConstStr255Param text, SInt32 id) {
  const SInt16 row = rowof(list, id);
  if (row < 0) return;
  // Drawing is left off, so the new text appears at the next drawlist.
  LSetDrawingMode(false, list);
  const std::string_view bytes = PascalView(text);
  LSetCell(bytes.data(), SInt16(bytes.size()), Cell{row, 0}, list);
}

Boolean getselid(ListHandle list, SInt32* id) {
  SInt16 row = 0;
  Handle ids = idsof(list);
  if (!getselidx(list, &row) || ids == nullptr || GetHandleSize(ids) < Size(row + 1) * 4) return false;
  *id = idat(ids, row);
  return true;
}

Boolean getselidx(ListHandle list, SInt16* row) {
  Cell cell{0, 0};
  // The search starts at the first cell and includes it. On false the caller's row keeps its
  // value, which hitlist relies on.
  if (!LGetSelect(true, &cell, list)) return false;
  *row = cell.v;
  return true;
}

Boolean getseltext(ListHandle list, Cell* cell, Str255 text) {
  Cell found{0, 0};
  if (!LGetSelect(true, &found, list)) return false;
  SetPascal(text, textat(list, found.v));
  if (cell != nullptr) *cell = found;
  return true;
}

Boolean setseltext(ListHandle list, ConstStr255Param text) {
  Cell found{0, 0};
  if (!LGetSelect(true, &found, list)) return false;
  // Unlike setlistidtext this turns drawing on, so the change can show at once.
  LSetDrawingMode(true, list);
  const std::string_view bytes = PascalView(text);
  LSetCell(bytes.data(), SInt16(bytes.size()), found, list);
  return true;
}
