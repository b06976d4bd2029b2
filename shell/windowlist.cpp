// The open-window list: entries back to back in `mainglobals.windlist`, in the order they were added.
#include "shell/windowlist.h"

#include <cstring>
#include <span>

#include "media/movieroutes.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"

namespace {

constexpr SInt16 kOutOfMemory = 37;

// The span points straight into the handle's block, so it holds only until the list is resized;
// callers fetch it anew rather than keep it. A missing list or a count of zero gives an empty
// span, which the loops need no special case for.
std::span<wind> entries() {
  Handle list = mainglobals.windlist;
  if (list == nullptr || *list == nullptr || mainglobals.windcount <= 0) return {};
  return {reinterpret_cast<wind*>(*list), size_t(mainglobals.windcount)};
}

// The index of the first entry for which match holds, -1 none.
template <class Match>
long findentry(Match match) {
  const std::span<wind> all = entries();
  for (size_t i = 0; i < all.size(); ++i)
    if (match(all[i])) return long(i);
  return -1;
}

template <class Match>
SInt16 copyfirst(Match match, wind* out) {
  const long i = findentry(match);
  if (i < 0) return 0;
  *out = entries()[size_t(i)];
  return 1;
}

}  // namespace

SInt16 getwind(WindowRef window, wind* out) {
  // An entry's window can be null, as the test in haswind allows for, so a null search might
  // otherwise match one.
  if (window == nullptr) return 0;
  return copyfirst([window](const wind& w) { return w.window == window; }, out);
}

SInt16 getflip(UInt32 windserial, wind* out) {
  return copyfirst([windserial](const wind& w) { return w.keyserial == windserial; }, out);
}

SInt16 getnthwind(SInt16 index, wind* out) {
  const std::span<wind> all = entries();
  if (index < 0 || size_t(index) >= all.size()) return 0;
  *out = all[size_t(index)];
  return 1;
}

void makecurrent(const wind* entry) {
  // The current entry is a working copy of its list entry. It must be written back before it is
  // overwritten, or changes made since it became current are lost. If its window has left the
  // list, putwind finds nothing and those changes are dropped.
  if (mainglobals.current.window) putwind(mainglobals.current.window, &mainglobals.current);
  mainglobals.current = *entry;
}

SInt16 haswind(const file* project, SInt32 windnumber, wind* out) {
  return copyfirst(
      [&](const wind& w) {
        // Window numbers count only within their project. An entry whose window is gone is passed
        // over, so a later live one can still match.
        return w.project == project && w.windownumber == windnumber && w.window != nullptr &&
               IsValidWindowPtr(w.window);
      },
      out);
}

// Replaces the whole entry, its window field included. The copy in mainglobals.current is not
// updated.
SInt16 putwind(WindowRef window, const wind* entry) {
  const long i = findentry([window](const wind& w) { return w.window == window; });
  if (i < 0) return 0;
  entries()[size_t(i)] = *entry;
  return 1;
}

SInt16 putwindowref(WindowRef old, WindowRef replacement) {
  const long i = findentry([old](const wind& w) { return w.window == old; });
  if (i < 0) return 0;
  // Only the list changes: if the current entry names the old window, the caller must update it
  // too, or a later write-back will look for a window no longer listed.
  entries()[size_t(i)].window = replacement;
  return 1;
}

// Duplicates are not refused, but the searches stop at the first match, so a second entry for the
// same window would stay hidden behind it.
SInt16 addwind(const wind* entry) {
  const Size grown = Size(mainglobals.windcount + 1) * Size(sizeof(wind));
  if (mainglobals.windlist == nullptr) {
    mainglobals.windlist = NewHandle(0);
    if (mainglobals.windlist == nullptr) return kOutOfMemory;
  }
  SetHandleSize(mainglobals.windlist, grown);
  // The count is still the old one here, so a failed growth leaves the list as it was.
  if (MemError() != noErr || GetHandleSize(mainglobals.windlist) != grown) return kOutOfMemory;
  // The block may have moved while growing, so the master pointer is read only now. With two
  // entries, grown is three entry sizes and the copy lands at offset two.
  std::memcpy(*mainglobals.windlist + grown - Size(sizeof(wind)), entry, sizeof(wind));
  ++mainglobals.windcount;
  return 0;
}

SInt16 dumpwind(WindowRef window) {
  const long i = findentry([window](const wind& w) { return w.window == window; });
  if (i < 0) return 0;
  // A movie keeps a reference to its window: the movies go before the entry.
  if (moviehooks.dumpmoovs) moviehooks.dumpmoovs(window, false);
  // Fetched after the movie hook has run. The index found above is still used, so the hook must
  // not add or remove entries.
  const std::span<wind> all = entries();
  // Closes the gap and keeps the order: removing index 1 of 5 moves three entries down, removing
  // the last moves none. The ranges overlap, hence memmove.
  std::memmove(&all[size_t(i)], &all[size_t(i)] + 1, (all.size() - size_t(i) - 1) * sizeof(wind));
  --mainglobals.windcount;
  SetHandleSize(mainglobals.windlist, Size(mainglobals.windcount) * Size(sizeof(wind)));
  return 1;
}

// Counts entries whose window is dead as well, unlike haswind.
SInt16 totwind(const file* project) {
  SInt16 count = 0;
  for (const wind& w : entries())
    if (w.project == project) ++count;
  return count;
}

GrafPtr currport() { return CurrentPort(); }

// Makes a one-pixel offscreen world the current port. The port in use before is not remembered, so
// the caller must save and restore it. On failure the current port stays.
void openport(GrafPtr* port) {
  const Rect bounds{0, 0, 1, 1};
  *port = nullptr;
  if (NewGWorld(port, 0, &bounds, nullptr, nullptr, 0) == noErr) SetPort(*port);
}

void closeport(GrafPtr port) { DisposeGWorld(port); }

void setstdprocs(CQDProcs* procs) { SetStdCProcs(procs); }

// Null procedures put the port back on the standard drawing.
void setstandarderaseprocs(GrafPtr port) { SetPortGrafProcs(port, nullptr); }

void inithome() {}

// Each result goes through checkerr. The current entry is not cleared, so it still names the same
// objects afterwards.
void releasecurrentobjects() {
  const wind& w = mainglobals.current;
  file* f = w.project;
  checkerr(putvir(f, w.cardstoreid));
  checkerr(putvir(f, w.backstoreid));
  checkerr(putvir(f, w.windowstoreid));
  checkerr(putvir(f, storeproject));
  checkerr(putvir(f, storewindows));
}
