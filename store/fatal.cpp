// The fatal path of store and cache errors.
#include "store/fatal.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "dialogs/message.h"
#include "platform/core/pstring.h"
#include "platform/gui/paramtext.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "shell/windowentry.h"
#include "store/exitprogram.h"
#include "store/objectcache.h"
#include "store/projectroutes.h"
#include "store/storefile.h"

namespace {

constexpr std::array<std::pair<SInt32, short>, 16> kFatalTable{{
    {100, 1}, {101, 2}, {102, 3}, {103, 4}, {104, 5}, {105, 6}, {116, 116}, {1006, 24}, {1007, 30},
    {-41, 7}, {-108, 7}, {-43, 12}, {-192, 8}, {-36, 10}, {-33, 9}, {-39, 11},
}};

// Set while the fatal path runs: an error met while saving the other projects must not start it again.
bool ending = false;

// Packs the text typed into fields back into their objects, the open field put down first as a
// close would put it down (its card flagged changed when its text changed), but without its
// messages: no script runs on the way out.
void putdowntexts() {
  if (mainglobals.openfield >= 0 && cardchangehooks.putdownfieldutil != nullptr) {
    const bool changed = mainglobals.openfieldchanged != 0;
    cardchangehooks.putdownfieldutil();
    if (changed) changevir(mainglobals.openfieldproject, mainglobals.openfieldstoreid);
  }
  if (cardchangehooks.putdownwerecs == nullptr) return;
  const wind* entries = mainglobals.windlist != nullptr ? reinterpret_cast<const wind*>(*mainglobals.windlist) : nullptr;
  for (SInt16 i = 0; entries != nullptr && i < mainglobals.windcount; ++i) {
    cardchangehooks.putdownwerecs(entries[i].cardspots, false);
    cardchangehooks.putdownwerecs(entries[i].backspots, false);
  }
  cardchangehooks.putdownwerecs(mainglobals.current.cardspots, false);
  cardchangehooks.putdownwerecs(mainglobals.current.backspots, false);
}

// Writes what every open project still holds changed, so that one project's store error does not
// lose the others' work. A project whose store fails here keeps what it had on disk.
void saveopenprojects() {
  for (file* f = mainglobals.openfiles; f != nullptr; f = f->next) {
    if (f->fs.readonly != 0) continue;
    OSErr error = noErr;
    for (SInt32 i = 0; i < f->cachecount && error == noErr; ++i) {
      const vir& entry = virentries(f)[i];
      if (entry.changed) error = savevir(f, entry.id);
    }
    if (error == noErr) flushstar(f);
  }
}

}  // namespace

short fatalstring(SInt32 code) {
  for (const auto& [known, n] : kFatalTable)
    if (known == code) return n;
  return kUnnamedFatal;
}

SInt32 checkerr(SInt32 code) {
  if (code == 0) return 0;
  if (!ending) {
    ending = true;
    putdowntexts();
    saveopenprojects();
  }
  if (projecthooks.disposeoffscreen != nullptr) projecthooks.disposeoffscreen();
  const short n = fatalstring(code);
  if (n == kUnnamedFatal) {
    Str255 number;
    NumToString(code, number);
    ParamText(number, nullptr, nullptr, nullptr);
  }
  dofatal(n);
}

void dofatal(short n) {
  messagedialog(kFatalDialog, kFatalStrings, n);
  if (projecthooks.dumpglobs != nullptr) projecthooks.dumpglobs(1);
  exitprogram(EXIT_FAILURE);
}
