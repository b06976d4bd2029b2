// Fuzz entry of the packed text that field editing reads itself: any bytes as the text a list
// field loads its rows from, or as the text of a field opened for editing (its tail styling an
// empty text, then the record made from it).
//
// Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the replay runs its corpus. A broken
// invariant traps, so both report it as a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"

namespace {

spot fieldof(SInt16 style, Handle text) {
  spot s{};
  s.type = style;
  s.spotclass = classfield;
  s.rect = Rect{0, 0, 120, 200};
  s.data = text;
  return s;
}

// No more rows than the text has lines, no cell longer than the text.
void rows(Handle text) {
  spot s = fieldof(stylelistfield, text);
  ListHandle l = fudgealistrec(&s);
  if (l == nullptr) return;
  const long returns = std::count(*text, *text + GetHandleSize(text), '\r');
  const SInt16 n = SInt16((*l)->dataBounds.bottom - (*l)->dataBounds.top);
  fuzzcheck(n >= 0 && n <= returns + 1);
  for (SInt16 row = 0; row < n; ++row) {
    char cell[256];
    SInt16 length = sizeof cell;
    LGetCell(cell, &length, Cell{row, 0}, l);
    fuzzcheck(length >= 0 && length <= GetHandleSize(text));
  }
  LDispose(l);
}

// The opened record holds no more text than the packed text.
void opened(Handle text) {
  spot s = fieldof(styletextfield, text);
  mainglobals.openfield = -1;
  if (loadfield(&s, nullptr, 0, nullptr) == 0) {
    fuzzcheck(mainglobals.openfieldrec != nullptr && s.liverecord == mainglobals.openfieldrec);
    fuzzcheckrecord(mainglobals.openfieldrec);
    fuzzcheck(TXGetTextLength(mainglobals.openfieldrec) <= GetHandleSize(text));
    TXDispose(mainglobals.openfieldrec);
  }
  mainglobals.openfieldrec = nullptr;
  if (s.alts) DisposeHandle(s.alts);
  if (s.userprops) DisposeHandle(s.userprops);
}

void once(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const UInt8 mode = input.byte();
  Handle text = handleof(input.rest());
  if (text == nullptr) return;
  if (mode % 2 == 0)
    rows(text);
  else
    opened(text);
  DisposeHandle(text);
}

}  // namespace

int fuzzfieldlists(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("fieldlists");
  installtexthooks();
  mainglobals.current.tool = toolbrowse;
  once(data, size);
  const long live = LiveHandleCount();
  once(data, size);
  fuzzcheck(LiveHandleCount() == live);
  return 0;
}
