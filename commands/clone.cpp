// Cloning objects.
#include "commands/clone.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/objectids.h"
#include "externals/xrtnevents.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "properties/propertyconverters.h"
#include "render/knobs.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/duplicates.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedlists.h"
#include "store/reftexts.h"
#include "tools/toolmessages.h"
#include "values/objectpredicates.h"

namespace {

constexpr short kErrBadWord = 2;
constexpr short kErrToExpected = 7;
constexpr short kErrNoMemory = 37;
constexpr SInt16 kLineStyle = 103;
constexpr short kInPlace = 5;

// The copies and where they come from.
struct copies {
  Handle list = nullptr;  // deep copies, owned
  bool single = false;    // one object named by reference
  objread source{};       // that object, released at the end
  ~copies() {
    if (list != nullptr) {
      dumpspot(list, spotsall);
      DisposeHandle(list);
    }
    if (single) writeobj(&source);
  }
};

// Where the copies go; a destination read by reference is held until the copies are placed.
struct target {
  wind entry{};
  Handle list = nullptr;
  bool elsewhere = false;  // another card or window: copies keep their place without a location
  bool bothlayers = false;
  objread destination{};
  bool held = false;
  target() = default;
  target(const target&) = delete;
  target& operator=(const target&) = delete;
  ~target() {
    if (held) writeobj(&destination);
  }
};

bool withmessage(const atom* atoms, long* at) {
  if (atoms[*at].token != tkwith || atoms[*at + 1].token != tkmessage) return false;
  *at += 2;
  return true;
}

short readsource(hier* context, atom* atoms, const char* source, Handle variables, long* at, copies* out) {
  out->list = NewHandle(0);
  if (out->list == nullptr) return kErrNoMemory;
  if (atoms[*at].token == tkselected) ++*at;
  if (atoms[*at].token == tkobjects) {
    ++*at;
    const wind& w = mainglobals.current;
    if (nomemory(4 * Size(sizespot(w.backspots, spotsselected) + sizespot(w.cardspots, spotsselected)))) return kErrNoMemory;
    copyspot(w.backspots, out->list, spotsselected);
    if (!w.editingbackground) copyspot(w.cardspots, out->list, spotsselected);
    return 0;
  }
  long used = 0;
  if (const short err = scanobj(context, atoms + *at, source, variables, &used, &out->source)) return err;
  out->single = true;
  *at += used;
  if (out->source.kind != refspot) return kErrBadWord;
  const Size size = Size(size1spot(out->source.spotlist, out->source.spotindex));
  if (size == 0) return kErrBadWord;
  if (nomemory(4 * size)) return kErrNoMemory;
  if (clonespot(out->source.spotlist, out->source.spotindex, out->list) != noErr) return kErrNoMemory;
  return 0;
}

short readtarget(hier* context, atom* atoms, const char* source, Handle variables, long* at, target* out) {
  objread& d = out->destination;
  long used = 0;
  if (const short err = scanobj(context, atoms + *at, source, variables, &used, &d)) return err;
  out->held = true;
  *at += used;
  const wind& current = mainglobals.current;
  out->entry = d.location;
  short err = 0;
  switch (d.kind) {
    case refcard:
    case refbackground:
      out->list = d.kind == refcard ? d.location.cardspots : d.location.backspots;
      out->elsewhere = d.location.window != current.window || d.location.cardnumber != current.cardnumber;
      break;
    case refwindow:
      out->list = d.location.editingbackground ? d.location.backspots : d.location.cardspots;
      out->elsewhere = d.location.window != current.window;
      out->bothlayers = true;
      break;
    default: err = kErrBadWord;
  }
  return err;
}

// The copies' bounding box, a flat line counting one pixel across.
Rect boundsof(Handle list) {
  Rect box{};
  bool first = true;
  for (long i = 0, n = countof<spot>(list); i < n; ++i) {
    Rect r = recordsof<spot>(list)[i].rect;
    if (recordsof<spot>(list)[i].type == kLineStyle) {
      if (r.right == r.left) ++r.right;
      if (r.bottom == r.top) ++r.bottom;
    }
    if (first) box = r;
    else UnionRect(&box, &r, &box);
    first = false;
  }
  return box;
}

void changedlayers(const target& t) {
  if (t.entry.project == nullptr) return;
  const bool back = t.list == t.entry.backspots;
  if (t.bothlayers || !back) checkerr(changevir(t.entry.project, t.entry.cardstoreid));
  if (t.bothlayers || back) checkerr(changevir(t.entry.project, t.entry.backstoreid));
}

}  // namespace

short appendidtohand(const wind* entry, Handle spots, Handle text) {
  if (text == nullptr) return 1;
  const long n = countof<spot>(spots);
  if (n == 0) return 0;
  if (GetHandleSize(text) > 0 && PtrAndHand("\r", text, 1) != noErr) return kErrNoMemory;
  objread d{};
  d.kind = refspot;
  d.location = *entry;
  d.spotlist = spots;
  d.spotindex = SInt16(n - 1);
  d.holderstoreid = UInt32(spots == entry->backspots ? entry->backstoreid : entry->cardstoreid);
  buildspotid(&d, stylelong, text);
  return MemError() != noErr ? kErrNoMemory : 0;
}

short comclone(hier* context, atom* atoms, const char* source, Handle variables) {
  copies made;
  long at = 1;
  if (const short err = readsource(context, atoms, source, variables, &at, &made)) return err;
  bool message = withmessage(atoms, &at);
  target to;
  const bool moved = atoms[at].token == tkto;
  if (moved) {
    ++at;
    if (const short err = readtarget(context, atoms, source, variables, &at, &to)) return err;
    message = withmessage(atoms, &at) || message;
  } else {
    to.entry = mainglobals.current;
    if (made.single) {
      to.entry = made.source.location;
      to.list = made.source.spotlist;
    } else {
      to.list = to.entry.editingbackground ? to.entry.backspots : to.entry.cardspots;
    }
  }
  bool located = false;
  short h = 0, v = 0;
  if (atoms[at].token == tkat) {
    long used = 0;
    if (const short err = getloc(context, atoms + at + 1, source, variables, &used, &h, &v)) return err;
    at += 1 + used;
    located = true;
    message = withmessage(atoms, &at) || message;
  }
  // Words left after a destination clone nothing; after a location they are misplaced; after the
  // source alone a destination was expected.
  if (!statementends(atoms[at].token)) return moved ? 0 : located ? kErrBadWord : kErrToExpected;
  if (countof<spot>(made.list) == 0 || to.list == nullptr) return 0;
  if (mainglobals.resulttext == nullptr) return kErrNoMemory;
  const Rect box = boundsof(made.list);
  short dh = to.elsewhere ? 0 : kInPlace, dv = dh;
  if (located) {
    dh = short(h - (box.left + box.right) / 2);
    dv = short(v - (box.top + box.bottom) / 2);
  }
  hilitespot(to.entry.cardspots, hilitedeselectall, 1);
  hilitespot(to.entry.backspots, hilitedeselectall, 1);
  Handle ids = NewHandle(0);
  if (ids == nullptr) return kErrNoMemory;
  short result = 0;
  for (long i = 0, n = countof<spot>(made.list); i < n; ++i) {
    spot copy = recordsof<spot>(made.list)[i];
    copy.id = uniqueid(to.list, copy.id);
    if (isversion4spot(&copy)) copy.control = nullptr;
    if (PtrAndHand(&copy, to.list, sizeof(spot)) != noErr) {
      result = kErrNoMemory;
      break;
    }
    // The list owns the copy's handles now.
    recordsof<spot>(made.list)[i] = spot{};
    const SInt16 index = SInt16(countof<spot>(to.list) - 1);
    if (dh != 0 || dv != 0) {
      Rect moved = copy.rect;
      OffsetRect(&moved, dh, dv);
      mapspot(to.list, index, &moved, 0);
    }
    selone(to.list, index);
    if (appendidtohand(&to.entry, to.list, ids) != 0) result = kErrNoMemory;
  }
  changedlayers(to);
  if (to.entry.window != nullptr) drawedit(&to.entry, nullptr);
  if (result == 0 && message && made.single) result = sendnewspotmessage(&to.entry, to.list);
  sendxrtnevent(nullptr, kXrtnObjectsChanged, nullptr);
  if (result != kErrNoMemory) {
    SetHandleSize(mainglobals.resulttext, 0);
    HandAndHand(ids, mainglobals.resulttext);
  }
  DisposeHandle(ids);
  return result;
}
