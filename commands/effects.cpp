// visual and unlock.
#include "commands/effects.h"

#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "properties/propertyconverters.h"
#include "render/effectroutes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"

namespace {

// Parses visual effects and undoes the locks on screen, messages and error dialogs. An effect's
// name, speed and target are read into one entry and pushed through a hook; unlocking the screen
// raises the pen level of the current card window, then either invalidates the window or calls the
// drawing hooks. The with clause shares the parser of the visual command, so its effect is pushed
// before drawing starts. The hooks may be null, and each is tested before its call.
constexpr SInt16 kPointerTool = 601;
enum : SInt16 { speedveryfast = 0, speedfast = 2, speedslow = 4, speedveryslow = 6 };

// The speed words at the atoms: 0 with *used atoms read, or an error.
short readspeed(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt16* speed) {
  *used = 0;
  *speed = speedveryfast;
  switch (atoms[0].token) {
    case tkfor:
    case tkwait: {
      fred value{};
      long read = 0;
      if (const short err = expression(context, atoms + 1, source, variables, &read, &value)) return err;
      SInt32 ticks = 0;
      const short err = fredtolong(&value, &ticks);
      disposfred(&value);
      if (err != 0) return err;
      *speed = SInt16(ticks & 0xFFFF);
      *used = 1 + read;
      // The unit is optional: in "for 30 ticks", where the number takes one atom, *used goes from
      // 2 to 3.
      if (atoms[*used].token == tkticks) ++*used;
      return 0;
    }
    case tkslow: *speed = speedslow; *used = 1; return 0;
    case tkfast: *speed = speedfast; *used = 1; return 0;
    case tkvery:
      if (atoms[1].token == tkfast) *speed = speedveryfast;
      else if (atoms[1].token == tkslow) *speed = speedveryslow;
      else return kErrUnexpectedWord;
      *used = 2;
      return 0;
    // Having no speed word is no error: *used stays 0, so the caller looks at this same atom next.
    default: return 0;
  }
}

// The image after `to`, or -1 for a word that names none.
SInt16 targetword(SInt16 token) {
  switch (token) {
    case tkblack: return effecttargetblack;
    case tkcard: return effecttargetcard;
    case tkgray: return effecttargetgray;
    case tkinverse: return effecttargetinverse;
    case tkwhite: return effecttargetwhite;
    default: return -1;
  }
}

// The pen of the current card window is shown one level (all: to visible); true when the screen
// is unlocked afterwards. False also when no card window is current.
bool showpen(const effectwindow& window, SInt16 all) {
  if (window.port->pnVis >= 0) return true;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(window.port);
  // ShowPen acts on the current port, hence the switch around it. From level -2, one call leaves
  // -1 and the result is false; with all set the loop goes on to 0.
  do ShowPen(); while (all != 0 && window.port->pnVis < 0);
  SetPort(saved);
  return window.port->pnVis >= 0;
}

// The region of `using`: a rectangle, else an object's outline. *used atoms are read.
short usingregion(hier* context, atom* atoms, const char* source, Handle variables, long* used, RgnHandle rgn,
                  Rect* rect, bool* isrect) {
  *isrect = getrect(context, atoms, source, variables, used, rect) == 0;
  if (*isrect) {
    RectRgn(rgn, rect);
    return 0;
  }
  // Whatever error getrect gave is dropped; the same atoms are read afresh as an object, and that
  // reading's error is the one reported.
  objread d{};
  if (const short err = scanobj(context, atoms, source, variables, used, &d)) return err;
  const short err = effecthooks.spotorgn ? effecthooks.spotorgn(&d, rgn) : kErrNotAvailable;
  // Must follow each successful scanobj, even when the hook failed, so the hook's error is kept
  // until afterwards.
  writeobj(&d);
  return err;
}

short unlockmessages(atom* atoms) {
  if (!statementends(tokenahead(atoms, 2))) return kErrWordsLeft;
  mainglobals.lockmessages = 0;
  return 0;
}

short unlockerrordialogs(atom* atoms) {
  if (atoms[2].token != tkdialogs) return kErrUnexpectedWord;
  if (!statementends(tokenahead(atoms, 3))) return kErrWordsLeft;
  mainglobals.lockerrordialogs = 0;
  return 0;
}

// The whole clause is parsed before the pen is shown, so a wrong word leaves the screen locked.
// The caller owns rgn and disposes it after the drawing.
short unlockscreenwith(hier* context, atom* atoms, const char* source, Handle variables, RgnHandle rgn) {
  atom* at = atoms;
  Rect rect{};
  bool isrect = false;
  bool hasregion = false;
  if (at->token == tkusing) {
    long used = 0;
    if (const short err = usingregion(context, at + 1, source, variables, &used, rgn, &rect, &isrect)) return err;
    hasregion = true;
    at += 1 + used;
  }
  if (!statementends(at->token)) {
    if (at->token != tkwith) return kErrUnexpectedWord;
    ++at;
    // "with visual effect X", "with visual X" and "with X" all arrive at the same name.
    if (at->token == tkvisual) {
      ++at;
      if (at->token == tkeffect) ++at;
    }
    if (const short err = scanvisi(context, at, source, variables)) return err;
  }
  effectwindow window{};
  // Without a card window, or while an outer lock still hides the pen, nothing is drawn and the
  // command still succeeds.
  if (!getcurrentcardwindow(&window) || !showpen(window, 0)) return 0;
  // Without a using clause rgn is still the empty region it was created as, so null is passed to
  // say that no region was given.
  if (effecthooks.draweffect) effecthooks.draweffect(window.metal, hasregion ? rgn : nullptr);
  if (isrect && mainglobals.current.tool == kPointerTool && effecthooks.drawedit) effecthooks.drawedit(window.entry, &rect);
  if (effecthooks.UnsquashDefaults) effecthooks.UnsquashDefaults(window.entry, 1);
  return 0;
}

}  // namespace

short scanvisi(hier* context, atom* atoms, const char* source, Handle variables) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms, source, variables, &used, &value)) return err;
  atom* at = atoms + used;
  SInt16 speed = 0;
  long speedwords = 0;
  // From here errors are collected instead of returned, so that value is disposed on every path
  // below.
  short err = readspeed(context, at, source, variables, &speedwords, &speed);
  at += speedwords;
  SInt16 target = effecttargetcard;
  // An unknown word after "to" is not consumed; the cursor stays on "to" for the end-of-statement
  // test.
  if (err == 0 && at->token == tkto && targetword(at[1].token) >= 0) {
    target = targetword(at[1].token);
    at += 2;
  }
  if (err == 0 && !statementends(at->token)) err = kErrUnexpectedWord;
  Handle name = nullptr;
  if (err == 0) err = fredtonewh(&value, &name);
  disposfred(&value);
  if (err != 0) return err;
  const visualeffect entry{name, speed, target, 0};
  // The name handle goes along with the pushed entry and is not released here afterwards; with no
  // hook to take it, it is disposed at once.
  if (effecthooks.pusheffect) {
    effecthooks.pusheffect(&entry);
  } else {
    DisposeHandle(name);
  }
  return 0;
}

void unlockwindow(SInt16 all) {
  effectwindow window{};
  // The pnVis test must come before showpen, which also returns true for a pen already visible;
  // without it an unlocked window would be invalidated for nothing. A nested lock drops one level
  // and leaves the redraw to the last unlock.
  if (!getcurrentcardwindow(&window) || window.port->pnVis >= 0 || !showpen(window, all)) return;
  Rect whole{};
  GetPortBounds(window.port, &whole);
  InvalWindowRect(window.entry->window, &whole);
  if (effecthooks.drawedit) effecthooks.drawedit(window.entry, nullptr);
}

short comvisi(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* name = atoms + 1;
  if (name->token == tkeffect) ++name;
  return scanvisi(context, name, source, variables);
}

short comunlock(hier* context, atom* atoms, const char* source, Handle variables) {
  switch (atoms[1].token) {
    case tkmessages: return unlockmessages(atoms);
    case tkerror: return unlockerrordialogs(atoms);
    case tkscreen: break;
    default: return kErrUnexpectedWord;
  }
  if (statementends(atoms[2].token)) {
    unlockwindow(0);
    return 0;
  }
  // Made here so that one DisposeRgn covers every return of the parsing and drawing below.
  RgnHandle rgn = NewRgn();
  if (rgn == nullptr) return kErrNoMemory;
  const short err = unlockscreenwith(context, atoms + 2, source, variables, rgn);
  DisposeRgn(rgn);
  return err;
}
