// Object cut, copy, paste and clear.
#include "exchange/clipboard/objectclipboard.h"

#include "exchange/clipboard/objectscrap.h"
#include "exchange/clipboard/systemclipboard.h"
#include "exchange/objectids.h"
#include "externals/xrtnevents.h"
#include "fields/fieldediting.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "render/cardgeometry.h"
#include "render/knobs.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/scrapseeds.h"
#include "shell/shellutils.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "values/objectpredicates.h"
#include "values/objectutilities.h"

#include <array>

namespace {

// Moves selected objects between a window's two layers, background and card, and the object scrap.
// Copy, cut and clear first run endediting; copy and cut then put the selection into the scrap and
// hand it to writedesk, while cut and clear take it out of the layers through removeselected.
// Paste appends the scrap to the layer being edited and then adjusts the place, ids and colours of
// the appended range. kQuietStop ends an operation early, and quietly turns it into 0 for the
// caller.
constexpr short kNoMemory = 37;
// A colour table's 8-byte header and 256 entries of 8 bytes take 2056 bytes, so a full table fits.
constexpr Size kClutSize = 2064;

bool selectedanywhere(const wind& w) {
  return sizespot(w.backspots, spotsselected) + sizespot(w.cardspots, spotsselected) > 0;
}

// The bytes the selected objects of both layers take.
Size selectedsize(const wind& w) {
  // Card objects count even while the background is edited, when fillscrap leaves them out, so the
  // figure may be too high.
  return Size(sizespot(w.backspots, spotsselected)) + Size(sizespot(w.cardspots, spotsselected));
}

// The preamble's verdict: 0 to go on, else what ends the operation (kQuietStop included).
short endediting() {
  if (const short r = putdownmodes()) return r;
  // Read just before the field closes: if the count differs afterwards, or a field is still open,
  // the operation stops quietly instead of working on a changed state.
  const SInt16 before = mainglobals.changecount;
  if (const short r = putdownfield()) return r;
  if (mainglobals.changecount != before || mainglobals.openfield >= 0) return kQuietStop;
  return 0;
}

// The operations end quietly where putdownstuff reports the quiet stop.
short quietly(short r) { return r == kQuietStop ? 0 : r; }

// The selected objects into the emptied-by-the-caller scrap: background first.
void fillscrap(const wind& w) {
  copyspot(w.backspots, objectscraplist(), spotsselected);
  if (!w.editingbackground) copyspot(w.cardspots, objectscraplist(), spotsselected);
}

// The layer colour table the copied objects' indexes refer to, kept with the scrap.
void keepclut(const wind& w) {
  if (!mainglobals.colourdrawing || w.cardrecord == nullptr || w.backrecord == nullptr) return;
  // A card value of 2 against a background value of 1 picks the background's table; equal values
  // pick the card's.
  const bool fromback = recordsof<card>(w.cardrecord)->word16 > recordsof<back>(w.backrecord)->word16;
  Handle table = fromback ? w.backclut : w.cardclut;
  Handle scrapclut = objectscrapclut();
  if (table == nullptr || scrapclut == nullptr) return;
  SetHandleSize(scrapclut, kClutSize);
  if (MemError() != noErr) return;
  // Zeroed first because the layer's table may be shorter: a 1000-byte table leaves 1064 zero
  // bytes behind it.
  std::fill_n(*scrapclut, kClutSize, 0);
  BlockMoveData(*table, *scrapclut, std::min(kClutSize, GetHandleSize(table)));
}

void changed(const wind& w) {
  if (w.project == nullptr) return;
  checkerr(changevir(w.project, w.cardstoreid));
  checkerr(changevir(w.project, w.backstoreid));
}

void objectschanged(const wind& w) {
  if (w.project == mainglobals.current.project) sendxrtnevent(nullptr, kXrtnObjectsChanged, nullptr);
}

// The copy shared by copy and cut: 0 with *copied set when the scrap was filled.
short takecopy(const wind& w, short* copied) {
  // Checked before the scrap is touched; a selection of 10,000 bytes asks for 40,000.
  if (nomemory(4 * selectedsize(w))) return kNoMemory;
  fillscrap(w);
  *copied = countof<spot>(objectscraplist()) > 0 ? 1 : 0;
  return 0;
}

// Removes the selected objects after their delete messages: background ones always, card ones
// unless the background is being edited. Messages go only to the objects that go.
short removeselected(wind* w) {
  // Both layers get their messages before either loses an object, so a handler's error or a quiet
  // stop leaves all of them in place.
  if (w->window != nullptr && !mainglobals.lockmessages) {
    if (const short r = sendelete(w->window, w->backspots)) return quietly(r);
    if (!w->editingbackground)
      if (const short r = sendelete(w->window, w->cardspots)) return quietly(r);
  }
  dumpspot(w->backspots, spotsselected);
  if (!w->editingbackground) dumpspot(w->cardspots, spotsselected);
  drawedit(w, nullptr);
  changed(*w);
  return 0;
}

ConstStr255Param deletemessage(SInt16 spotclass) {
  // Pascal strings, led by their length (13, 12 and 11). Each literal is split after that byte
  // because the letters d and e would otherwise be read as more hex digits.
  static const unsigned char graphic[] = "\x0D" "deleteGraphic", button[] = "\x0C" "deleteButton",
                             field[] = "\x0B" "deleteField";
  return spotclass == classbutton ? button : spotclass == classfield ? field : graphic;
}

}  // namespace

short putdownstuff() { return endediting(); }

short objectcopy(wind* w, short* copied) {
  *copied = 0;
  if (const short r = endediting()) return quietly(r);
  if (const short r = takecopy(*w, copied)) return r;
  if (!*copied) return 0;
  drawedit(w, nullptr);
  keepclut(*w);
  writedesk(w);
  return 0;
}

short objectcut(wind* w, short* cut) {
  // Raised before endediting takes its reading, since a rise between its reading and its test
  // would stop the cut. A sendelete loop already under way sees the rise and stops.
  ++mainglobals.changecount;
  *cut = 0;
  if (const short r = endediting()) return quietly(r);
  if (const short r = takecopy(*w, cut)) return r;
  if (!*cut) return 0;
  // The scrap is already filled here, so an error from a delete handler returns with *cut at 1 and
  // the objects still in their layers.
  if (const short r = removeselected(w)) return r;
  keepclut(*w);
  writedesk(w);
  objectschanged(*w);
  return 0;
}

short objectclear(wind* w) {
  ++mainglobals.changecount;
  if (const short r = endediting()) return quietly(r);
  if (!selectedanywhere(*w)) return 0;
  if (const short r = removeselected(w)) return r;
  objectschanged(*w);
  return 0;
}

short sendelete(WindowRef window, Handle spots) {
  const SInt16 before = mainglobals.changecount;
  const long n = countof<spot>(spots);
  // A handler may shorten or lengthen the list, so both the first count and the present one bound
  // the loop.
  for (long i = 0; i < n && i < countof<spot>(spots); ++i) {
    // Copied out, because a handler may cause the list's block to move.
    const spot s = recordsof<spot>(spots)[i];
    if (s.hilite == 0) continue;
    // Control codes (no handler took it, the handler exited) are no error.
    if (const short r = spotsend(kLockOrdinary, spots, SInt16(i), deletemessage(s.spotclass), window); r > 0) return r;
    if (mainglobals.changecount != before) return kQuietStop;
  }
  return 0;
}

short objectpaste(short* pasted) {
  *pasted = 0;
  checkscrap();
  Handle scrap = objectscraplist();
  if (countof<spot>(scrap) == 0) return 0;
  *pasted = 1;
  if (nomemory(Size(sizespot(scrap, spotsall)) + 40000)) return kNoMemory;
  wind& w = mainglobals.current;
  const bool back = w.editingbackground != 0;
  Handle target = back ? w.backspots : w.cardspots;
  if (target == nullptr) return 0;
  hilitespot(w.backspots, hilitedeselectall, 0);
  hilitespot(w.cardspots, hilitedeselectall, 0);
  // first and end bracket the appended objects, and the later steps touch only that range; no
  // growth is reported as lack of memory.
  const long first = countof<spot>(target);
  copyspot(scrap, target, spotsall);
  const long end = countof<spot>(target);
  if (end == first) return kNoMemory;

  Handle pastedview = NewHandle(0);
  if (pastedview != nullptr) {
    // A byte copy of the pasted records alone, so that calcbounds ignores the layer's older
    // objects. It is freed as a plain handle because target keeps the objects.
    PtrAndHand(recordsof<spot>(target) + first, pastedview, Size(end - first) * Size(sizeof(spot)));
    Rect bounds{}, interior{}, common{};
    calcbounds(pastedview, &bounds, boundsall);
    DisposeHandle(pastedview);
    getinterior(&interior);
    // Only a group wholly outside the interior is moved, by one offset that keeps its arrangement.
    // With an interior from 0 to 512 and bounds from 600 to 700, dh is 256 - 650 = -394.
    if (!SectRect(&bounds, &interior, &common)) {
      const SInt16 dh = SInt16((interior.left + interior.right) / 2 - (bounds.left + bounds.right) / 2);
      const SInt16 dv = SInt16((interior.top + interior.bottom) / 2 - (bounds.top + bounds.bottom) / 2);
      for (long i = first; i < end; ++i) {
        Rect moved = recordsof<spot>(target)[i].rect;
        OffsetRect(&moved, dh, dv);
        mapspot(target, SInt16(i), &moved, 0);
      }
    }
  }
  for (long i = first; i < end; ++i) {
    spot& s = recordsof<spot>(target)[i];
    s.id = uniqueid(target, s.id);
    if (isversion4spot(&s)) s.control = nullptr;
  }
  Handle scrapclut = objectscrapclut();
  const Handle layerclut = back ? w.backclut : w.cardclut;
  if (mainglobals.colourdrawing && scrapclut != nullptr && GetHandleSize(scrapclut) > 0) {
    // The pasted indexes are remapped from the copy's table to the target layer's own.
    const CTabHandle programclut = mainglobals.currentclut;
    const Handle wastarget = mainglobals.targetclut;
    if (layerclut != nullptr) {
      mainglobals.currentclut = reinterpret_cast<CTabHandle>(layerclut);
      mainglobals.targetclut = layerclut;
    }
    // The search must be in place while changecolor runs and is taken out before the two globals
    // get their old values back.
    addsearch(1);
    changecolor(target, first, end, scrapclut);
    delsearch(1);
    mainglobals.targetclut = wastarget;
    mainglobals.currentclut = programclut;
  }
  drawedit(&w, nullptr);
  // Only the layer that received the objects is marked, unlike after a cut or clear.
  if (w.project != nullptr) checkerr(changevir(w.project, back ? w.backstoreid : w.cardstoreid));
  sendxrtnevent(nullptr, kXrtnObjectsChanged, nullptr);
  return 0;
}

void cleanclut(Handle table, SInt32 seed) {
  if (table == nullptr) return;
  SetHandleSize(table, kClutSize);
  if (MemError() != noErr) return;
  // Taken after the resize, which may move the block.
  ColorTable& t = *reinterpret_cast<CTabHandle>(table)[0];
  t.ctSeed = seed;
  t.ctFlags = SInt16(UInt16(t.ctFlags) & 0x7FFF);
  // ctSize holds the entry count less one, so 255 stands for 256 entries.
  t.ctSize = 255;
  ColorSpec* entries = t.ctTable;
  for (int i = 0; i < 256; ++i) entries[i].value = SInt16(i);
  entries[0].rgb = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  entries[255].rgb = RGBColor{0, 0, 0};
}
