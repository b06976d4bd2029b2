// Keyboard navigation and type-to-select in the list choosers.
#include "shell/listnavigation.h"

#include "platform/gui/beep.h"
#include "values/textcompare.h"

#include <algorithm>
#include <string>

namespace {

// Turns key events into scrolling and selection in a list. navigatelist takes the movement keys
// and changes a used event into a null event, while searchlist gathers typed characters into one
// text that lives between calls and selects the first row beginning with it. Both answer 0 for
// keys outside their set, so a caller can try one after the other. Rows count from 0, and
// visible.bottom and dataBounds.bottom lie one past the last row.
enum : UInt8 { kHome = 1, kEnd = 4, kBackspace = 8, kPageUp = 11, kPageDown = 12, kUp = 30, kDown = 31 };
constexpr SInt16 kFarRows = 30000;
constexpr size_t kLongestSearch = 255;

SInt16 visiblerows(const ListRec& l) { return SInt16(l.visible.bottom - l.visible.top); }
// A list whose bounds end at 0 gives -1, which arrow takes as nothing to do and the search loop as
// no rows to try.
SInt16 lastrow(const ListRec& l) { return SInt16(l.dataBounds.bottom - 1); }

// The first selected row, -1 when none.
SInt16 firstselected(ListHandle list) {
  Cell cell{0, 0};
  return LGetSelect(true, &cell, list) ? cell.v : SInt16(-1);
}

// Scrolls by the smallest distance that shows the row: with rows 5 to 14 in view (bottom 15), row
// 17 scrolls 17 - 15 + 1 = 3 rows.
void scrollintoview(SInt16 row, ListHandle list) {
  const ListRec& l = **list;
  if (row < l.visible.top)
    LScroll(0, SInt16(row - l.visible.top), list);
  else if (row >= l.visible.bottom)
    LScroll(0, SInt16(row - l.visible.bottom + 1), list);
}

// The selection moved from the first selected row (if any) to the row.
void moveselection(SInt16 from, SInt16 to, ListHandle list) {
  // Deselecting comes first because both rows can be the same, as with the down arrow on the last
  // row; the other order would leave it unselected.
  if (from >= 0) LSetSelect(false, Cell{from, 0}, list);
  LSetSelect(true, Cell{to, 0}, list);
  scrollintoview(to, list);
}

void arrow(bool up, bool command, ListHandle list) {
  const SInt16 last = lastrow(**list);
  if (last < 0) return;
  const SInt16 from = firstselected(list);
  SInt16 to = 0;
  if (command)
    to = up ? SInt16(0) : last;
  else if (from < 0)
    to = up ? last : SInt16(0);
  else
    to = up ? std::max<SInt16>(SInt16(from - 1), 0) : std::min(SInt16(from + 1), last);
  moveselection(from, to, list);
}

bool typable(UInt8 c) { return c == kBackspace || (c >= 32 && c != 127); }

bool beginswith(ListHandle list, SInt16 row, const std::string& prefix) {
  char text[256];
  SInt16 length = sizeof text;
  LGetCell(text, &length, Cell{row, 0}, list);
  return PlistRTasklistmatchproc(text, prefix.data(), length, SInt16(prefix.size())) == 0;
}

void deselectquietly(ListHandle list) {
  LSetDrawingMode(false, list);
  for (Cell cell{0, 0}; LGetSelect(true, &cell, list); ++cell.v) LSetSelect(false, cell, list);
  LSetDrawingMode(true, list);
}

// The text typed into the list of the last search and the time of its last key.
struct typedsearch {
  ListHandle list = nullptr;
  std::string prefix;
  UInt32 lastkey = 0;
};
typedsearch& search() {
  static typedsearch s;
  return s;
}

}  // namespace

short navigatelist(EventRecord* event, ListHandle list) {
  const ListRec& l = **list;
  const bool command = (event->modifiers & cmdKey) != 0;
  switch (UInt8(event->message & 0xFF)) {
    case kHome:
      if (l.visible.top > 0) LScroll(0, -kFarRows, list);
      break;
    case kEnd:
      if (visiblerows(l) < l.dataBounds.bottom - l.dataBounds.top) LScroll(0, kFarRows, list);
      break;
    case kPageUp:
      // One row of the old view stays visible: with 10 rows showing, the list moves by 9.
      if (l.visible.top > 0) LScroll(0, SInt16(1 - visiblerows(l)), list);
      break;
    case kPageDown:
      if (l.visible.bottom - 1 < lastrow(l)) LScroll(0, SInt16(visiblerows(l) - 1), list);
      break;
    case kUp: arrow(true, command, list); break;
    case kDown: arrow(false, command, list); break;
    default: return 0;
  }
  event->what = nullEvent;
  return 1;
}

short PlistRTasklistmatchproc(const char* cell, const char* typed, SInt16 celllength, SInt16 typedlength) {
  if (celllength <= 0 || celllength < typedlength) return 1;
  return equalchars(cell, typed, typedlength) != 0 ? 0 : 1;
}

short searchlist(ListHandle list, EventRecord* event) {
  const UInt8 c = UInt8(event->message & 0xFF);
  if (!typable(c)) return 0;
  typedsearch& s = search();
  if (s.list != list) s.prefix.clear();
  s.list = list;
  if (c == kBackspace) {
    // Backspace ignores the pause and shortens whatever text is still held for this list.
    if (!s.prefix.empty()) s.prefix.pop_back();
  } else if (s.prefix.size() >= kLongestSearch) {
    SysBeep(1);
    s.prefix.clear();
    return 0;
  } else if (event->when - s.lastkey < kTypeSelectTicks) {
    // The unsigned difference survives the tick count wrapping round. With the limit at 91, keys
    // at ticks 1000 and 1090 join, while 1000 and 1091 do not.
    s.prefix.push_back(char(c));
  } else {
    s.prefix.assign(1, char(c));
  }
  s.lastkey = event->when;
  deselectquietly(list);
  // Backspacing the whole text away leaves no row selected, yet the key counts as used.
  if (s.prefix.empty()) return 1;
  for (SInt16 row = 0; row <= lastrow(**list); ++row)
    if (beginswith(list, row, s.prefix)) {
      LSetSelect(true, Cell{row, 0}, list);
      scrollintoview(row, list);
      LUpdate(nullptr, list);
      break;
    }
  return 1;
}
