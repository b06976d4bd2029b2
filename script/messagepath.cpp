// Message paths and the builders that send along them.
#include "script/messagepath.h"

#include <cstring>

#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "script/hier.h"
#include "script/hiercache.h"
#include "script/objectlevel.h"
#include "script/scripterrors.h"
#include "script/scriptslots.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/projectrecord.h"
#include "store/reftexts.h"
#include "system/probes.h"
#include "values/strings.h"

namespace {

constexpr short kErrMemory = 37;
constexpr Size kWorkBytes = 4096;

Handle copyof(Handle h) {
  Handle copy = nullptr;
  return h != nullptr && handtonewh(h, &copy) == 0 ? copy : NewHandle(0);
}

objread objectof(SInt16 kind) {
  objread d{};
  d.kind = kind;
  d.location = mainglobals.current;
  return d;
}

objread spotof(Handle spots, short index) {
  objread d = objectof(refspot);
  d.spotlist = spots;
  d.spotindex = index;
  return d;
}

objread menuof(const menuline* menu, short item) {
  objread d{};
  d.kind = item < 0 ? refmenu : refitem;
  d.menu = *menu;
  d.index = item;
  d.flag = 1;
  return d;
}

// The levels of the current window entry from the given kind (card, background, window) up to
// its project, appended at path[*n].
short containerlevels(hier* path, int* n, SInt16 from) {
  short err = 0;
  for (const SInt16 kind : {refcard, refbackground, refwindow, refproject}) {
    if (kind < from) continue;
    objread d = objectof(kind);
    hier* level = &path[(*n)++];
    if (kind == refbackground) {
      if (buildback(level) != 0) err = kErrMemory;
    } else if (makelevel(&d, level) != 0) {
      err = kErrMemory;
    }
  }
  return err;
}

// Front slots, the object levels, back slots and the shared file; 37 when a level could not be
// made (the path is released then).
template <class Levels>
short buildpath(hier* path, Levels levels) {
  std::memset(static_cast<void*>(path), 0, sizeof(hier) * kPathEntries);
  int n = copyslots(path, true);
  short err = levels(path, &n);
  n += copyslots(path + n, false);
  if (buildhome(&path[n]) != 0) err = kErrMemory;
  path[n].kind = 7;
  if (err != 0) dumphier(path);
  return err;
}

// What every send that takes a window saves and gives back.
class sendframe {
 public:
  // `previous` is the window entry that was current before the send took its window.
  sendframe(hier* path, const wind& previous)
      : serial_(previous.keyserial), saved_(previous), path_(mainglobals.currentpath),
        target_(mainglobals.targettext) {
    mainglobals.currentpath = path;
    ++mainglobals.senddepth;
  }
  // Makes a copy of targhand the target.
  void settarget() {
    if (mainglobals.targettext != target_) DisposeHandle(mainglobals.targettext);
    mainglobals.targettext = copyof(mainglobals.targhand);
  }
  short finish(short result) {
    mainglobals.currentpath = path_;
    if (mainglobals.targettext != target_) DisposeHandle(mainglobals.targettext);
    mainglobals.targettext = target_;
    wind back{};
    if (getflip(serial_, &back)) {
      mainglobals.current = back;
    } else if (saved_.window == nullptr) {
      mainglobals.current = saved_;
    }
    if (--mainglobals.senddepth <= 0) {
      mainglobals.senddepth = 0;
      if (result > 0) doerror(result);
    }
    return result;
  }

 private:
  UInt32 serial_;
  wind saved_;
  hier* path_;
  Handle target_;
};

// Makes the window's entry current; false when it is not an open window.
bool takewindow(WindowRef window) {
  wind entry{};
  if (window == nullptr || !getwind(window, &entry)) return false;
  mainglobals.current = entry;
  return true;
}

// Sends along the path of the object the descriptor names (a spot, card, background, window or
// project of the current window entry).
short objectsend(const wind& previous, objread d, atom* tokens, const char* text, Handle vars, fred* returnslot,
                 short kind) {
  hier path[kPathEntries];
  sendframe frame(path, previous);
  Handle script = nullptr;
  SInt32 entrykind = 0;
  levelsource(&d, mainglobals.targhand, &script, &entrykind);
  setranloctoread(&d);
  frame.settarget();
  const short err = buildpath(path, [&](hier* p, int* n) {
    short e = 0;
    SInt16 first = d.kind;
    if (d.kind == refspot) {
      if (makelevel(&d, &p[(*n)++]) != 0) e = kErrMemory;
      if (d.spotlist != d.location.cardspots) {
        const objread holder = objectof(refcard);
        setranloctoread(&holder);
      }
      first = refcard;
    }
    if (containerlevels(p, n, first) != 0) e = kErrMemory;
    return e;
  });
  if (err != 0) return frame.finish(err);
  const short result = sendmes(path, tokens, text, vars, returnslot, kind);
  dumphier(path);
  return frame.finish(result);
}

short windowsend(WindowRef window, SInt16 receiver, atom* tokens, const char* text, Handle vars, fred* returnslot,
                 short kind) {
  const wind previous = mainglobals.current;
  if (!takewindow(window)) return kErrNotOpen;
  return objectsend(previous, objectof(receiver), tokens, text, vars, returnslot, kind);
}

short menupath(const menuline* menu, short item, atom* tokens, const char* text, Handle vars, fred* returnslot,
               short kind) {
  hier path[kPathEntries];
  hier* previous = mainglobals.currentpath;
  mainglobals.currentpath = path;
  Handle oldtarget = mainglobals.targettext;
  mainglobals.targettext = copyof(mainglobals.targhand);
  const objread d = menuof(menu, item);
  const short err = buildpath(path, [&](hier* p, int* n) {
    short e = 0;
    if (item >= 0) {
      objread itemd = d;
      if (makelevel(&itemd, &p[(*n)++]) != 0) e = kErrMemory;
    }
    objread menud = d;
    menud.kind = refmenu;
    if (makelevel(&menud, &p[(*n)++]) != 0) e = kErrMemory;
    if (containerlevels(p, n, refcard) != 0) e = kErrMemory;
    return e;
  });
  const short result = err != 0 ? err : sendmes(path, tokens, text, vars, returnslot, kind);
  if (err == 0) dumphier(path);
  DisposeHandle(mainglobals.targettext);
  mainglobals.targettext = oldtarget;
  mainglobals.currentpath = previous;
  return result;
}

short menuwrapper(const menuline* menu, short item, atom* tokens, const char* text, Handle vars, fred* returnslot,
                  WindowRef window, short kind) {
  const wind previous = mainglobals.current;
  if (menu == nullptr || !takewindow(window)) return kErrNotOpen;
  sendframe frame(mainglobals.currentpath, previous);
  const objread d = menuof(menu, item);
  SetHandleSize(mainglobals.targhand, 0);
  (item < 0 ? buildmenuid : builditemid)(&d, stylelong, mainglobals.targhand);
  setranloctoread(&d);
  return frame.finish(menupath(menu, item, tokens, text, vars, returnslot, kind));
}

}  // namespace

short initface() {
  if (mainglobals.targhand == nullptr) mainglobals.targhand = NewHandle(kWorkBytes);
  if (mainglobals.targhand == nullptr) return kErrMemory;
  SetHandleSize(mainglobals.targhand, 0);
  return 0;
}

void setranloctoread(const objread* d) {
  Point& origin = mainglobals.transitionloc;
  origin = Point{0, 0};
  if (d == nullptr || d->location.windowrecord == nullptr) return;
  const Rect window = recordsof<windowobject>(d->location.windowrecord)->rect;
  switch (d->kind) {
    case refspot: {
      if (d->spotlist == nullptr || GetHandleSize(d->spotlist) == 0) return;
      Rect r = recordsof<spot>(d->spotlist)[d->spotindex].rect;
      OffsetRect(&r, SInt16(-window.left), SInt16(-window.top));
      rectoloc(&r, &origin);
      LocalToGlobal(&origin);
      return;
    }
    case refcard:
    case refbackground:
    case refwindow:
    case refproject: rectoloc(&window, &origin); return;
    default: return;
  }
}

short cardeval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind) {
  return windowsend(window, refcard, tokens, text, vars, returnslot, kind);
}

short spoteval(Handle spots, short index, atom* tokens, const char* text, Handle vars, fred* returnslot,
               WindowRef window, short kind, const wind* holder) {
  const wind previous = mainglobals.current;
  if (spots == nullptr || index < 0 || index >= short(GetHandleSize(spots) / Size(sizeof(spot)))) return kErrNotOpen;
  if (!takewindow(window)) return kErrNotOpen;
  objread d = spotof(spots, index);
  if (holder != nullptr && holder->cardid != d.location.cardid) {
    // The object's own level names its own card and background (its reference text keys its
    // compiled script); the levels after it stay the shown card's.
    wind& at = d.location;
    at.cardnumber = holder->cardnumber;
    at.cardstoreid = holder->cardstoreid;
    at.cardid = holder->cardid;
    at.cardrecord = holder->cardrecord;
    at.cardspots = holder->cardspots;
    at.cardclut = holder->cardclut;
    at.backstoreid = holder->backstoreid;
    at.backid = holder->backid;
    at.backrecord = holder->backrecord;
    at.backspots = holder->backspots;
    at.backclut = holder->backclut;
  }
  return objectsend(previous, d, tokens, text, vars, returnslot, kind);
}

short backeval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind) {
  return windowsend(window, refbackground, tokens, text, vars, returnslot, kind);
}

short windeval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind) {
  return windowsend(window, refwindow, tokens, text, vars, returnslot, kind);
}

short fileval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind) {
  return windowsend(window, refproject, tokens, text, vars, returnslot, kind);
}

short shareval(atom* tokens, const char* text, Handle vars, fred* returnslot, short kind) {
  file* shared = mainglobals.sharedfile;
  if (shared == nullptr) return kErrNoSharedFile;
  hier path[kPathEntries];
  std::memset(static_cast<void*>(path), 0, sizeof path);
  sendframe frame(path, mainglobals.current);
  SetHandleSize(mainglobals.targhand, 0);
  if (shared->fs.path != nullptr) HandAndHand(shared->fs.path, mainglobals.targhand);
  frame.settarget();
  mainglobals.transitionloc = Point{0, 0};
  Handle record = nullptr;
  checkerr(getvir(shared, 0, &record));
  Handle script = recordsof<project>(record)->script;
  SetHandleSize(mainglobals.targhand, 0);
  buildfilename(shared, stylelong, mainglobals.targhand);
  const short err = makehier(script != nullptr ? script : mainglobals.emptyscript, 7, mainglobals.targhand, path);
  checkerr(putvir(shared, 0));
  path[0].kind = 7;
  if (err != 0) {
    dumphier(path);
    return frame.finish(err);
  }
  const short result = sendmes(path, tokens, text, vars, returnslot, kind);
  dumphier(path);
  return frame.finish(result);
}

short menueval(const menuline* menu, atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window,
               short kind) {
  return menuwrapper(menu, -1, tokens, text, vars, returnslot, window, kind);
}

short itemeval(const menuline* menu, short item, atom* tokens, const char* text, Handle vars, fred* returnslot,
               WindowRef window, short kind) {
  if (menu == nullptr || item < 0 || item >= countof<menuitem>(menu->items)) return kErrUnreachable;
  return menuwrapper(menu, item, tokens, text, vars, returnslot, window, kind);
}

short lowmenueval(const menuline* menu, atom* tokens, const char* text, Handle vars, fred* returnslot, short kind) {
  return menupath(menu, -1, tokens, text, vars, returnslot, kind);
}

short lowitemeval(const menuline* menu, short item, atom* tokens, const char* text, Handle vars, fred* returnslot,
                  short kind) {
  return menupath(menu, item, tokens, text, vars, returnslot, kind);
}

short buildcardpath(hier* path, const hier* extra) {
  return buildpath(path, [&](hier* p, int* n) {
    if (extra != nullptr) p[(*n)++] = *extra;
    return containerlevels(p, n, refcard);
  });
}

short buildback(hier* out) {
  objread d = objectof(refbackground);
  return makelevel(&d, out);
}

short buildhome(hier* out) {
  file* shared = mainglobals.sharedfile;
  out->kind = 7;
  if (shared == nullptr || shared == mainglobals.current.project) {
    makehier(mainglobals.emptyscript, 7, nullptr, out);
    return 0;
  }
  SetHandleSize(mainglobals.targhand, 0);
  buildfilename(shared, stylelong, mainglobals.targhand);
  Handle record = nullptr;
  checkerr(getvir(shared, 0, &record));
  Handle script = recordsof<project>(record)->script;
  const short err = makehier(script != nullptr ? script : mainglobals.emptyscript, 7, mainglobals.targhand, out);
  checkerr(putvir(shared, 0));
  return err;
}

short buildhandle(hier* out, Handle text) {
  const Size size = text != nullptr ? GetHandleSize(text) : 0;
  if (nomemory(3 * size) != 0) {
    out->script = NewHandle(0);
    return kErrMemory;
  }
  static const char kOpen[] = "On XcomRunHandler\r";
  static const char kClose[] = "End XcomRunHandler\r\r\r";
  Handle wrapped = nullptr;
  if (PtrToHand(kOpen, &wrapped, Size(sizeof kOpen - 1)) != noErr) return kErrMemory;
  if (text != nullptr) HandAndHand(text, wrapped);
  PtrAndHand(kClose, wrapped, Size(sizeof kClose - 1));
  Handle reftext = nullptr;
  PtrToHand("XCMD/XFCN Run Handler Script", &reftext, 28);
  if (MemError() != noErr || reftext == nullptr) {
    DisposeHandle(wrapped);
    DisposeHandle(reftext);
    return kErrMemory;
  }
  const short err = makehier(wrapped, 1, reftext, out);
  markhier(1, reftext);
  DisposeHandle(wrapped);
  DisposeHandle(reftext);
  return err;
}
