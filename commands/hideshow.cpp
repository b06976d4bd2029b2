// The hide and show commands: objects, windows, the message box, the menu bar, movie controllers,
// grouped text, the selection, file-name extensions, the about window and runs of cards.
#include "commands/hideshow.h"

#include "commands/aboutwindow.h"
#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "media/movieroutes.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"
#include "properties/flagbranches.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/windowentries.h"
#include "properties/windowrestriction.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/scriptroutes.h"
#include "shell/globals.h"
#include "shell/menubarroutes.h"
#include "shell/messagebox.h"
#include "shell/shellroutes.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "system/fileopeners.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNoOf = 5, kErrWindowWordsLeft = 59, kErrWindowNotOpen = 61,
                kErrNoHelp = 82, kErrUnresolvedPath = 227;
constexpr SInt16 kVisibleFlag = 4308;  // the visible property: the flag the object branch sets
constexpr SInt16 kPointerTool = 601;

bool restricted() { return windowrestricted() != 0; }

// The visible property of a window or an object set through its flag branch, which shows or hides
// it with its redraw and closes its editing; the branch releases the descriptor.
short setvisibleflag(hier* context, objread& d, bool show) {
  const flagbranch& branch = flagbranches[size_t(d.kind)];
  if (branch.set == nullptr) {
    writeobj(&d);
    return kErrNotAvailable;
  }
  return branch.set(context, kVisibleFlag, &d, show ? 1 : 0);
}

// `box` or `window` after `message` and `about`, both optional and the same.
atom* pastboxword(atom* at) { return at->token == tkbox || at->token == tkwindow ? at + 1 : at; }

short endsthere(const atom* at) { return statementends(at->token) ? 0 : kErrWordsLeft; }

// A rectangle of the same size with its centre at (h, v).
Rect centredat(const Rect& r, short h, short v) {
  const SInt16 width = SInt16(r.right - r.left), height = SInt16(r.bottom - r.top);
  const SInt16 left = SInt16(h - width / 2), top = SInt16(v - height / 2);
  return Rect{top, left, SInt16(top + height), SInt16(left + width)};
}

// `at` point: *placed is set and *h, *v hold the point; *used covers the phrase.
short optionalpoint(hier* context, atom* at, const char* source, Handle variables, long* used, bool* placed,
                    short* h, short* v) {
  *used = 0;
  *placed = at->token == tkat;
  if (!*placed) return 0;
  long pointused = 0;
  if (const short err = getloc(context, at + 1, source, variables, &pointused, h, v)) return err;
  *used = 1 + pointused;
  return 0;
}

// [the] extension of|in [file] path: resolved first; this system keeps no hidden-extension flag,
// so every extension is shown and one cannot be hidden.
short extensionform(hier* context, atom* at, const char* source, Handle variables, bool show) {
  if (at->token != tkof) return kErrNoOf;
  ++at;
  if (at->token == tkfile) ++at;
  fred value{};
  long used = 0;
  if (const short err = expression(context, at, source, variables, &used, &value)) return err;
  Handle path = nullptr;
  fredtotexthand(&value, &path);
  disposfred(&value);
  if (path == nullptr) return 37;
  if (!statementends(at[used].token)) {
    DisposeHandle(path);
    return kErrWordsLeft;
  }
  SInt16 volume = 0;
  SInt32 folder = 0;
  FSRef ref{};
  const SInt32 resolved = resolvelongname(path, &volume, &folder, &ref);
  DisposeHandle(path);
  if (resolved != 0) return kErrUnresolvedPath;
  return show ? 0 : kErrNotAvailable;
}

short movieform(const atom* at, bool show) {
  if (at->token == tkmovie) ++at;
  if (at->token != tkcontrollers) return kErrUnexpected;
  if (show && !statementends(at[1].token)) return kErrWordsLeft;
  if (mainglobals.moviecount == 0) return 0;
  if (moviehooks.showhidecontrollers == nullptr) return kErrNotAvailable;
  moviehooks.showhidecontrollers(show ? 1 : 0);
  return 0;
}

void showgroups(bool on) {
  mainglobals.showgroups = on ? 1 : 0;
  if (mainglobals.current.window != nullptr) drawedit(&mainglobals.current, nullptr);
}

// The window moved so that its centre is at the point; its window object keeps the new place.
void movewindowto(objread& d, short h, short v) {
  Rect now{};
  windtorect(d.location.window, &now);
  Rect placed = centredat(now, h, v);
  rectowind(&placed, d.location.window);
  windtorect(d.location.window, &placed);
  recordsof<windowobject>(d.location.windowrecord)->rect = placed;
  checkerr(changevir(d.location.project, d.location.windowstoreid));
}

short windowform(hier* context, atom* at, const char* source, Handle variables, objread& d, bool show) {
  if (restricted()) {
    writeobj(&d);
    return kErrRestrictedCommand;
  }
  if (d.location.window == nullptr) {
    writeobj(&d);
    return kErrWindowNotOpen;
  }
  long used = 0;
  bool placed = false;
  short h = 0, v = 0;
  short err = show ? optionalpoint(context, at, source, variables, &used, &placed, &h, &v) : 0;
  if (err == 0 && !statementends(at[used].token)) err = show ? kErrWordsLeft : kErrWindowWordsLeft;
  if (err != 0) {
    writeobj(&d);
    return err;
  }
  if (placed) movewindowto(d, h, v);
  return setvisibleflag(context, d, show);
}

// A button, field or graphic, shown optionally at a point.
short spotform(hier* context, atom* at, const char* source, Handle variables, objread& d, bool show) {
  long used = 0;
  bool placed = false;
  short h = 0, v = 0;
  short err = show ? optionalpoint(context, at, source, variables, &used, &placed, &h, &v) : 0;
  if (err == 0) err = endsthere(at + used);
  if (err != 0) {
    writeobj(&d);
    return err;
  }
  if (placed) {
    Rect before{};
    calcspot(d.spotlist, d.spotindex, &before);
    const Rect moved = centredat(namedspot(d).rect, h, v);
    mapspot(d.spotlist, d.spotindex, &moved, 1);
    spotchanged(d);
    wind open{};
    Rect after{};
    calcspot(d.spotlist, d.spotindex, &after);
    if (spotonscreen(d, &open)) redrawunion(&open, before, after);
  }
  return setvisibleflag(context, d, show);
}

short referenceform(hier* context, atom* atoms, const char* source, Handle variables, bool show) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms, source, variables, &used, &d)) return err;
  if (d.kind == refwindow) return windowform(context, atoms + used, source, variables, d, show);
  if (d.kind == refspot) return spotform(context, atoms + used, source, variables, d, show);
  writeobj(&d);
  return kErrUnexpected;
}

// The current window drawn once as the pointer tool shows it, which marks the selection.
short showselected() {
  wind& entry = mainglobals.current;
  if (entry.window == nullptr) return 0;
  const SInt16 tool = entry.tool;
  entry.tool = kPointerTool;
  storeentry(entry);
  drawedit(&entry, nullptr);
  entry.tool = tool;
  storeentry(entry);
  return 0;
}

short messageform(hier* context, atom* at, const char* source, Handle variables, bool show) {
  if (restricted()) return kErrRestrictedCommand;
  if (!show) {
    if (const short err = endsthere(at)) return err;
    hidemes();
    return 0;
  }
  long used = 0;
  bool placed = false;
  short h = 0, v = 0;
  if (const short err = optionalpoint(context, at, source, variables, &used, &placed, &h, &v)) return err;
  if (const short err = endsthere(at + used)) return err;
  if (placed && mainglobals.msgwindow != nullptr) {
    Rect now{};
    windtorect(mainglobals.msgwindow, &now);
    Rect moved = centredat(now, h, v);
    rectowind(&moved, mainglobals.msgwindow);
  }
  showmes();
  return 0;
}

// The atom that ends the statement's words.
const atom* lastword(const atom* atoms) {
  const atom* at = atoms;
  while (!statementends(at[1].token)) ++at;
  return at;
}

// show [all | count] cards, with no card messages while it runs.
short showcards(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 locked = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  short result = 0;
  SInt16 clicked = 0;
  if (atoms[0].token == tkcards) {
    while (result == 0 && clicked == 0) result = showutil(1, &clicked);
    if (result == 48) {
      FlushEvents(keyDownMask | keyUpMask | autoKeyMask, 0);
      result = 0;
    }
  } else {
    SInt32 count = 0;
    long used = 0;
    if (atoms[0].token == tkall && atoms[1].token == tkcards) {
      const Handle record = mainglobals.current.windowrecord;
      count = record != nullptr ? SInt32(recordsof<windowobject>(record)->cards) : 0;
      used = 1;
    } else {
      result = wholenumber(context, atoms, source, variables, &used, &count);
      if (result == 0 && atoms[used].token != tkcards) result = kErrUnexpected;
    }
    if (result == 0) result = quietwhenelsewhere(showutil(count, &clicked));
  }
  mainglobals.lockmessages = locked;
  return result;
}

// The forms both commands share, chosen by the word after the command: -1 when the words are an
// object reference.
short sharedform(hier* context, atom* atoms, const char* source, Handle variables, bool show) {
  atom* at = atoms + 1;
  const SInt16 word = at->token;
  const SInt16 after = at[1].token;
  if (word == tkthe && (after == tkmessage || after == tkextension || after == tkabout)) ++at;
  switch (at->token) {
    case tkgroup: showgroups(show); return 0;
    case tkmenubar:
      if (restricted()) return kErrRestrictedCommand;
      if (const short err = endsthere(at + 1)) return err;
      if (menubarhooks.showmenu == nullptr || menubarhooks.hidemenu == nullptr) return kErrNotAvailable;
      show ? menubarhooks.showmenu() : menubarhooks.hidemenu();
      return 0;
    case tkmovie: case tkcontrollers: return movieform(at, show);
    case tkhelp: case tkballoon: return show ? kErrNoHelp : 0;
    case tkmessage: return messageform(context, pastboxword(at + 1), source, variables, show);
    case tkextension: return extensionform(context, at + 1, source, variables, show);
    default: return -1;
  }
}

}  // namespace

short showutil(SInt32 count, SInt16* clicked) {
  *clicked = 0;
  for (SInt32 step = 0; step < count; ++step) {
    if (shellhooks.gotonextcard == nullptr) return kErrNotAvailable;
    if (const short err = shellhooks.gotonextcard(mainglobals.current.cardnumber)) return err;
    if (askabort() != 0) return 48;
    if (scripthooks.isclick != nullptr && scripthooks.isclick() != 0) {
      *clicked = 1;
      FlushEvents(mDownMask | mUpMask, 0);
      return 0;
    }
  }
  return 0;
}

short comhide(hier* context, atom* atoms, const char* source, Handle variables) {
  const short shared = sharedform(context, atoms, source, variables, false);
  if (shared >= 0) return shared;
  atom* at = atoms[1].token == tkthe && atoms[2].token == tkabout ? atoms + 2 : atoms + 1;
  if (at->token == tkabout) {
    if (restricted()) return kErrRestrictedCommand;
    if (const short err = endsthere(pastboxword(at + 1))) return err;
    hideabout();
    return 0;
  }
  return referenceform(context, atoms + 1, source, variables, false);
}

short comshow(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token == tkselected) return showselected();
  const short shared = sharedform(context, atoms, source, variables, true);
  if (shared >= 0) return shared;
  atom* at = atoms[1].token == tkthe && atoms[2].token == tkabout ? atoms + 2 : atoms + 1;
  if (at->token == tkabout) {
    if (restricted()) return kErrRestrictedCommand;
    if (const short err = endsthere(pastboxword(at + 1))) return err;
    return showabout();
  }
  if (lastword(atoms + 1)->token == tkcards) return showcards(context, atoms + 1, source, variables);
  return referenceform(context, atoms + 1, source, variables, true);
}
