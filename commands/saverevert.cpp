// save, save all and revert of the current card's cached objects.
#include "commands/saverevert.h"

#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "render/pictures/picturecache.h"
#include "render/redrawroutes.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardload.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/backtexts.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/reftexts.h"
#include "store/storefile.h"
#include "values/objectpredicates.h"

namespace {

constexpr short kSyntax = 19;
constexpr short kCannotWrite = 108;
constexpr SInt16 kTokenAll = 10002;
enum : SInt16 { hierobject = 2, hiercard = 3, hierbackground = 4 };

short putdownfield() { return cardchangehooks.putdownfield ? cardchangehooks.putdownfield() : 0; }

void packtexts(const wind& entry) {
  putdownspottexts(entry.cardspots, false);
  putdownspottexts(entry.backspots, false);
}

std::vector<wind> windowentries() {
  std::vector<wind> entries(size_t(mainglobals.windcount));
  if (!entries.empty()) BlockMoveData(*mainglobals.windlist, entries.data(), Size(entries.size() * sizeof(wind)));
  return entries;
}

// Every changed object of the project written, then its offset pages and header.
void saveproject(file* f) {
  for (SInt32 i = 0; i < f->cachecount; ++i)
    if (virentries(f)[i].changed) checkerr(savevir(f, virentries(f)[i].id));
  checkerr(flushstar(f));
}

// Every project that can be written is; 108 when one of them cannot.
short saveall() {
  std::vector<wind> entries = windowentries();
  for (wind& entry : entries) {
    wind& w = entry.window == mainglobals.current.window ? mainglobals.current : entry;
    packtexts(w);
    updateword(&w);
  }
  short result = 0;
  for (const wind& entry : entries) {
    if (islocked(entry.project))
      result = kCannotWrite;
    else
      saveproject(entry.project);
  }
  if (file* shared = mainglobals.sharedfile; shared != nullptr && !islocked(shared)) {
    checkerr(savevir(shared, storeproject));
    checkerr(flushstar(shared));
  }
  return result;
}

// The reference text of a descriptor's object, marked stale in the script cache.
void markstale(SInt16 kind, const objread& d, void (*build)(const objread*, SInt16, Handle)) {
  if (cardchangehooks.markhier == nullptr) return;
  Handle text = NewHandle(0);
  if (text == nullptr) return;
  build(&d, stylelong, text);
  cardchangehooks.markhier(kind, text);
  DisposeHandle(text);
}

void showwatchcursor() {
  if (CursHandle watch = GetCursor(watchCursor)) {
    SetCursor(*watch);
    DisposeHandle(reinterpret_cast<Handle>(watch));
  }
}

void forgetscripts() {
  objread d{};
  d.location = mainglobals.current;
  d.kind = refcard;
  markstale(hiercard, d, buildcardid);
  markspotscripts(&d);
  d.kind = refbackground;
  markstale(hierbackground, d, buildbackid);
  markspotscripts(&d);
}

}  // namespace

short markspotscripts(const objread* descriptor) {
  const Boolean oncard = descriptor->kind == refcard;
  if (!oncard && descriptor->kind != refbackground) return 1;
  objread spotref{};
  spotref.kind = refspot;
  spotref.location = descriptor->location;
  spotref.spotlist = oncard ? descriptor->location.cardspots : descriptor->location.backspots;
  spotref.holderstoreid = UInt32(oncard ? descriptor->location.cardstoreid : descriptor->location.backstoreid);
  const long count = countof<spot>(spotref.spotlist);
  for (long i = 0; i < count; ++i) {
    spotref.spotindex = SInt16(i);
    markstale(hierobject, spotref, buildspotid);
  }
  return 0;
}

short comsave(hier*, atom* atoms, const char*, Handle) {
  const Boolean all = atoms[1].token == kTokenAll;
  if (atoms[all ? 2 : 1].token != tkendofline) return kSyntax;
  wind& w = mainglobals.current;
  if (w.project == nullptr) return 0;
  // A save that cannot happen says so rather than passing for one.
  if (!all && islocked(w.project)) return kCannotWrite;
  SInt32 cardsize = 0, backsize = 0;
  sizevir(w.project, w.cardstoreid, &cardsize);
  sizevir(w.project, w.backstoreid, &backsize);
  cardentry needed{};
  needed.size = UInt32(cardsize + backsize);
  if (shortofmemoryfor(needed)) return kShortOfMemory;
  if (mainglobals.openfield >= 0) {
    const UInt32 serial = w.serial;
    if (const short r = putdownfield()) return r;
    if (w.serial != serial) return 0;
  }
  if (const short r = putdownpainting()) return r;
  packtexts(w);
  updateword(&w);
  if (all) return saveall();
  checkerr(savevir(w.project, w.cardstoreid));
  checkerr(savevir(w.project, w.backstoreid));
  checkerr(savevir(w.project, w.windowstoreid));
  // The offset pages and header too: a save must survive a crash before the next card change.
  checkerr(flushstar(w.project));
  return 0;
}

short comrevert(hier*, atom* atoms, const char*, Handle) {
  if (atoms[1].token != tkendofline) return kSyntax;
  wind& w = mainglobals.current;
  if (w.project == nullptr) return 0;
  if (!mainglobals.lockcursor) showwatchcursor();
  const UInt32 serial = w.serial;
  if (mainglobals.openfield >= 0) {
    const short r = putdownfield();
    dumpfield();
    if (r) return r;
    if (w.serial != serial) return 0;
  }
  if (const short r = putdownpainting()) return r;
  checkerr(revertvir(w.project, w.cardstoreid, &w.cardrecord));
  checkerr(revertvir(w.project, w.backstoreid, &w.backrecord));
  w.cardspots = recordsof<card>(w.cardrecord)->spots;
  w.backspots = recordsof<back>(w.backrecord)->spots;
  placebacktexts();
  putwind(w.window, &w);
  purgepictbuffer();
  forgetscripts();
  showcard(true);
  ++mainglobals.changecount;
  return 0;
}
