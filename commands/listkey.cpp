// listKey: navigation and type-ahead in list fields.
#include "commands/listkey.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "commands/wholenumber.h"
#include "commands/statementparts.h"
#include "fields/listfields.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/lists.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"
#include "script/atom.h"
#include "script/messagesend.h"
#include "script/tokens.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/diagnostics.h"

namespace {

constexpr short kErrNoComma = 39;
enum : SInt8 { kHome = 1, kEnd = 4, kBackspace = 8, kPageUp = 11, kPageDown = 12, kLeft = 28, kRight = 29, kUp = 30,
               kDown = 31 };
constexpr UInt32 kTypeAheadTicks = 91;
constexpr std::size_t kTypeAheadLimit = 255;

// The type-ahead of the last list typed into.
struct typeahead {
  ListHandle list = nullptr;
  std::string text;
  UInt32 last = 0;
};
typeahead typed;

enum class step { unchanged, changed, stop };

bool isarrow(SInt8 key) { return key >= kLeft && key <= kDown; }

SInt16 rows(ListHandle l) { return SInt16((*l)->dataBounds.bottom - (*l)->dataBounds.top); }

// The selected row, -1 for none.
SInt16 selectedrow(ListHandle l) {
  Cell c{0, 0};
  return LGetSelect(true, &c, l) ? c.v : -1;
}

void selectonly(SInt16 row, ListHandle l) {
  for (SInt16 r = 0; r < rows(l); ++r) LSetSelect(r == row, Cell{r, 0}, l);
}

SInt16 visiblerows(ListHandle l) {
  const SInt16 cells = SInt16((*l)->visible.bottom - (*l)->visible.top);
  const SInt16 height = std::max<SInt16>((*l)->cellSize.v, 1);
  return SInt16((*l)->rView.bottom - (*l)->rView.top < cells * height ? cells - 1 : cells);
}

step arrow(SInt8 key, ListHandle l) {
  const bool command = (mainglobals.theevent.modifiers & cmdKey) != 0;
  const SInt16 count = rows(l), row = selectedrow(l);
  const bool up = key == kLeft || key == kUp;
  if (count > 0) {
    SInt16 target = row;
    if (command) target = up ? 0 : SInt16(count - 1);
    else if (row < 0) target = up ? SInt16(count - 1) : 0;
    else target = up ? std::max<SInt16>(row - 1, 0) : std::min<SInt16>(row + 1, count - 1);
    selectonly(target, l);
  }
  return step::changed;
}

step scroll(SInt8 key, ListHandle l) {
  const SInt16 top = (*l)->visible.top, shown = visiblerows(l);
  switch (key) {
    case kHome: LScroll(0, -30000, l); break;
    case kEnd: LScroll(0, 30000, l); break;
    case kPageUp: LScroll(0, SInt16(-std::min<SInt16>(shown, top)), l); break;
    case kPageDown: LScroll(0, SInt16(std::max(0, std::min<int>(shown, rows(l) - ((*l)->visible.bottom)))), l); break;
  }
  return step::unchanged;
}

// The first row whose text begins with the typed text, exactly; empty rows never match.
SInt16 findrow(ListHandle l, const std::string& text) {
  for (SInt16 r = 0; r < rows(l); ++r) {
    char cell[256];
    SInt16 length = sizeof cell;
    LGetCell(cell, &length, Cell{r, 0}, l);
    if (length > 0 && std::size_t(length) >= text.size() && std::string_view(cell, text.size()) == text) return r;
  }
  return -1;
}

step typeinto(SInt8 key, ListHandle l) {
  const auto c = static_cast<unsigned char>(key);
  if (key != kBackspace && (c > 127 || !(std::isalnum(c) || std::isspace(c) || std::ispunct(c)))) return step::stop;
  if (typed.list != l) typed = typeahead{l, {}, 0};
  if (key == kBackspace) {
    if (!typed.text.empty()) typed.text.pop_back();
  } else if (typed.text.size() >= kTypeAheadLimit) {
    KVBeep(1);
    typed.text.clear();
    return step::stop;
  }
  const SInt16 before = selectedrow(l);
  const UInt32 now = TickCount();
  if (key != kBackspace) {
    if (now - typed.last < kTypeAheadTicks) typed.text += char(key);
    else typed.text = std::string(1, char(key));
  }
  typed.last = now;
  LSetDrawingMode(false, l);
  selectonly(-1, l);
  LSetDrawingMode(true, l);
  const SInt16 found = findrow(l, typed.text);
  if (found < 0) {
    KVBeep(1);
    selectonly(before, l);
    return step::stop;
  }
  selectonly(found, l);
  return found != before || before < 0 ? step::changed : step::unchanged;
}

// Brings the selected row into view: above the first visible row up to it, at or past the last
// fully visible row down until it is the last.
void showselection(ListHandle l) {
  const SInt16 row = selectedrow(l);
  if (row < 0) return;
  const SInt16 top = (*l)->visible.top, last = SInt16(top + visiblerows(l) - 1);
  if (row < top) LScroll(0, SInt16(row - top), l);
  else if (row >= last) LScroll(0, SInt16(row - last), l);
}

// The port of the list's window with the document brush, put back as it was afterwards.
class listdrawing {
 public:
  explicit listdrawing(WindowRef window) {
    GetPort(&port_);
    SetPort(GetWindowPort(window));
    GetThemeDrawingState(&state_);
    NormalizeThemeDrawingState();
    SetThemeBackground(15, 32, true);
    Pattern white{};
    BackPat(GetQDGlobalsWhite(&white));
  }
  ~listdrawing() {
    SetThemeDrawingState(state_, true);
    SetPort(port_);
  }
  listdrawing(const listdrawing&) = delete;
  listdrawing& operator=(const listdrawing&) = delete;

 private:
  GrafPtr port_ = nullptr;
  ThemeDrawingState state_ = nullptr;
};

bool heldfor(SInt8 key, UInt32 ticks) {
  static constexpr UInt8 codes[4] = {0x7B, 0x7C, 0x7E, 0x7D};  // left, right, up, down
  const UInt8 code = codes[key - kLeft];
  const UInt32 until = TickCount() + ticks;
  do {
    KeyMap keys{};
    GetKeys(keys);
    if (!(keys[code >> 3] & (1u << (code & 7)))) return false;
  } while (TickCount() < until);
  return true;
}

bool islistfield(const spot& s) {
  return s.spotclass == classfield && (s.type == stylelistfield || s.type == stylelistfield2);
}

}  // namespace

short comlistkey(hier* context, atom* atoms, const char* source, Handle variables) {
  long used = 0;
  objread d{};
  if (scanobj(context, atoms + 1, source, variables, &used, &d) != 0) return 0;
  const WindowRef window = d.location.window;
  if (d.kind != refspot || window == nullptr || !islistfield(recordsof<spot>(d.spotlist)[d.spotindex])) {
    writeobj(&d);
    return 0;
  }
  spot* s = &recordsof<spot>(d.spotlist)[d.spotindex];
  if (s->liverecord == nullptr) forcelistload(s, 0);
  const bool scrolling = s->type == stylelistfield2;
  atom* at = atoms + 1 + used;
  if (s->liverecord == nullptr) {
    writeobj(&d);
    return 0;
  }
  if (at->token != tkcomma) {
    writeobj(&d);
    return kErrNoComma;
  }
  long keyused = 0;
  Str255 text;
  if (const short err = textoperand(context, at + 1, source, variables, &keyused, text)) {
    writeobj(&d);
    return err;
  }
  if (text[0] == 0) {
    writeobj(&d);
    return 0;
  }
  const auto key = static_cast<SInt8>(text[1]);
  const listdrawing drawing(window);
  short result = 0;
  for (UInt32 wait = 10;; wait = 2) {
    s = &recordsof<spot>(d.spotlist)[d.spotindex];
    if (!islistfield(*s) || s->liverecord == nullptr) break;
    auto l = static_cast<ListHandle>(s->liverecord);
    step done = step::unchanged;
    if (scrolling && (isarrow(key) || key == kHome || key == kEnd || key == kPageUp || key == kPageDown))
      done = isarrow(key) ? arrow(key, l) : scroll(key, l);
    else
      done = typeinto(key, l);
    if (done == step::stop) break;
    if (scrolling && done == step::changed) showselection(l);
    if (scrolling) setfieldscroll(s, (*l)->visible.top);
    drawthelist(s);
    if (GrafPtr port = CurrentPort()) EconomyFlush(port, nullptr);
    if (done == step::changed) {
      Str255 message;
      SetPascal(message, "clickList");
      result = spotsend(kLockOrdinary, d.spotlist, d.spotindex, message, window);
    }
    if (!isarrow(key) || !heldfor(key, wait)) break;
    FlushEvents(autoKeyMask, 0);
  }
  writeobj(&d);
  return result;
}
