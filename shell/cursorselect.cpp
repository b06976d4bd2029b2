// Cursor selection over card windows and the message box, and the object cursor.
#include "shell/cursorselect.h"

#include "externals/xrtnevents.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "properties/cursorresources.h"
#include "render/cardgeometry.h"
#include "render/hittest.h"
#include "render/spotfields.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/mousetracking.h"
#include "shell/tooltips.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "tools/paintselection.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"

namespace {

// Chooses the mouse cursor from what lies under the pointer. checkcursor finds the window there
// and hands it a cursor step, or else falls back to the arrow and ends a pending mouse-over.
// curscase decides for a card point by the current tool, asking lowcursor about the objects of
// each layer and ending in defaultchain where nothing more specific applies. objectcursor
// maintains mainglobals.propcursor, the property cursor that defaultchain looks at first.
enum : SInt16 { tooldrawtext = 200, toolpaintfirst = 300, toolpaintlast = 314, tooluniversal = 600 };
constexpr SInt16 kUniversalCursor = 1504;
constexpr SInt16 kCursorStep = 5;
// A marker value, not a real handle: it has to be compared before a handle is sized, read or
// disposed of.
const Handle kArrow = reinterpret_cast<Handle>(-1);

void arrow() { SetThemeCursor(kThemeArrowCursor); }

void showcursorhandle(Handle cursor) {
  // Data shorter than a Cursor would be read past its end, so it gives the arrow instead.
  if (cursor == kArrow || GetHandleSize(cursor) < SInt32(sizeof(Cursor)))
    arrow();
  else
    SetCursor(reinterpret_cast<const Cursor*>(*cursor));
}

void resourcecursor(SInt16 id) {
  CursHandle cursor = GetCursor(id);
  if (cursor == nullptr) return arrow();
  SetCursor(*cursor);
  DisposeHandle(reinterpret_cast<Handle>(cursor));
}

bool modalwindow() {
  WindowRef w = mainglobals.current.window;
  return w && ismodalclass(w) && !windowkind(w, 107);
}

// Where no more specific cursor applies: the object cursor, the default cursor, the pointing hand.
void defaultchain() {
  const wind& current = mainglobals.current;
  // A restricted entry skips both property cursors and gets only the arrow or the hand.
  if (mainglobals.allowobjectcursors && mainglobals.propcursor && !current.restricted)
    return showcursorhandle(mainglobals.propcursor);
  if (mainglobals.defaultcursor && !current.restricted) return showcursorhandle(mainglobals.defaultcursor);
  if (current.tool == tooltext || modalwindow()) return arrow();
  SetThemeCursor(kThemePointingHandCursor);
}

// Both layers, card objects first unless the background is being edited.
bool layerscursor(Point pt) {
  const wind& current = mainglobals.current;
  // A hit among the card objects has already set the cursor, so the background must not be asked
  // as well.
  if (!current.editingbackground && lowcursor(current.cardspots, pt)) return true;
  return lowcursor(current.backspots, pt) != 0;
}

void browsecursor(Point pt) {
  const wind& current = mainglobals.current;
  // The open field takes precedence over the layers, but only in its own window and while its
  // index still fits the list.
  if (mainglobals.openfield >= 0 && mainglobals.openfieldwindow == current.window &&
      mainglobals.openfield < countof<spot>(mainglobals.openfieldspots)) {
    const Rect r = recordsof<spot>(mainglobals.openfieldspots)[mainglobals.openfield].rect;
    if (PtInRect(pt, &r)) {
      if (mainglobals.openfieldlocked)
        SetThemeCursor(kThemePointingHandCursor);
      else
        SetThemeCursor(kThemeIBeamCursor);
      return;
    }
  }
  if (!layerscursor(pt)) defaultchain();
}

template <class Record>
Handle userpropsof(Handle record) {
  return record && *record ? recordsof<Record>(record)->userprops : nullptr;
}

// The first level from the object under the mouse (when asked) out to the project that has an
// "objectcursor".
Handle firstwithcursor(bool withobject) {
  const wind& current = mainglobals.current;
  // Levels without a property list stay null and are skipped by the search.
  Handle levels[5] = {};
  if (withobject && mainglobals.mouseobject >= 0 && mainglobals.mouseobject < countof<spot>(mainglobals.mouseobjectlist))
    levels[0] = recordsof<spot>(mainglobals.mouseobjectlist)[mainglobals.mouseobject].userprops;
  // While the background is edited the card does not count as a level.
  if (!current.editingbackground) levels[1] = userpropsof<card>(current.cardrecord);
  levels[2] = userpropsof<back>(current.backrecord);
  levels[3] = userpropsof<windowobject>(current.windowrecord);
  levels[4] = userpropsof<project>(current.projectrecord);
  // A Pascal string: the first byte is the length, 12. The escape ends before the "o", which is
  // not a hexadecimal digit.
  static const unsigned char kObjectCursor[] = "\x0cobjectcursor";
  for (Handle list : levels) {
    SInt16 index = 0;
    // The handle still belongs to the property list: the caller may read it but must not dispose
    // of it.
    if (list && findprop(list, &index, kObjectCursor)) return recordsof<uprop>(list)[index].value;
  }
  return nullptr;
}

void dropobjectcursor() {
  if (mainglobals.propcursor && mainglobals.propcursor != kArrow) DisposeHandle(mainglobals.propcursor);
  // Cleared so that the next drop cannot dispose of the same handle twice.
  mainglobals.propcursor = nullptr;
}

void lookupobjectcursor(bool withobject) {
  Handle value = firstwithcursor(withobject);
  // Callers drop the old cursor first, so finding no property leaves no object cursor.
  if (value == nullptr) return;
  Str255 text;
  SetPascal(text, std::string_view(*value, size_t(GetHandleSize(value))));
  fred f{};
  if (stringtonewfred(text, &f) != 0) return;
  findefaultcurs(&f, 0, mainglobals.current.project);
  disposfred(&f);
}

// The card coordinates of a global point in a card window.
Point cardpoint(const wind& entry, Point global) {
  Point p = globaltolocal(entry.window, global);
  // Scrolling shifts the card under the window: local h 20 with the bar at 100 is card h 120.
  if (entry.hscroll) p.h = SInt16(p.h + GetControl32BitValue(entry.hscroll));
  if (entry.vscroll) p.v = SInt16(p.v + GetControl32BitValue(entry.vscroll));
  return p;
}

// Packs v into the high half and h into the low half. The UInt16 casts keep a negative h from
// spilling into v: v 2 and h -1 give 0x0002FFFF.
SInt32 pointdatum(Point p) { return SInt32(UInt32(UInt16(p.v)) << 16 | UInt16(p.h)); }

// The cursor step of one of the engine's windows; false when the window is to be treated as
// any other.
bool windowstep(WindowRef w, Point global) {
  // Windows of kind 107 get their step even when not on top, unless a modal window of another kind
  // is in front. Other windows must be the top one.
  if (windowkind(w, 107)) {
    WindowRef front = FrontWindow();
    if (front && mainglobals.allowmodal && !windowkind(front, 107) && ismodalclass(front)) {
      arrow();
      return true;
    }
  } else {
    WindowRef top = nullptr;
    topwindow(&top);
    if (top != w) return false;
  }
  if (w == mainglobals.msgwindow) {
    runmess(kCursorStep, pointdatum(globaltolocal(w, global)));
    return true;
  }
  wind entry{};
  // The current window's state is taken from the live copy, since the list's entry may lag until
  // putwind writes it back.
  if (w == mainglobals.current.window)
    entry = mainglobals.current;
  else if (!getwind(w, &entry))
    return false;
  runedit(kCursorStep, pointdatum(cardpoint(entry, global)), w);
  return true;
}

}  // namespace

SInt16 lowcursor(Handle spots, Point pt) {
  if (spots == nullptr) return 0;
  SInt16 hit = -1;
  // Later spots lie on top, so the search runs from the end of the list and stops at the first
  // hit.
  for (SInt16 i = SInt16(countof<spot>(spots) - 1); i >= 0 && hit < 0; --i)
    if (lowinspot(recordsof<spot>(spots) + i, pt)) hit = i;
  if (hit < 0) return 0;
  const spot& s = recordsof<spot>(spots)[hit];
  const SInt16 tool = mainglobals.current.tool;
  if (tool == tooldrawtext) {
    SetThemeCursor(s.type == 106 ? kThemeIBeamCursor : kThemeCrossCursor);
  } else if (s.spotclass == classfield && (tool == tooltext || ((s.flags & spotflaglocktext) == 0 && !islist(&s)))) {
    SetThemeCursor(kThemeIBeamCursor);
  } else {
    defaultchain();
  }
  return 1;
}

void curscase(Point pt) {
  // During a drag the cursor is left as it is.
  if (mainglobals.hasdragmgr && mainglobals.currentdrag) return;
  Rect interior{};
  lowgetinterior(&interior);
  if (!PtInRect(pt, &interior)) return arrow();
  const SInt16 tool = mainglobals.current.tool;
  if (tool >= toolpaintfirst && tool <= toolpaintlast) {
    // The project's brushes are made current before the paint cursor is chosen.
    if (const Handle record = mainglobals.current.projectrecord)
      mainglobals.currentbrushes = recordsof<project>(record)->brushes;
    return paintcurs(tool, pt);
  }
  if (tool == toolbrowse || tool == tooltext) return browsecursor(pt);
  if (tool == tooldrawtext) {
    if (!layerscursor(pt)) SetThemeCursor(kThemeCrossCursor);
    return;
  }
  if (tool == tooluniversal) return resourcecursor(kUniversalCursor);
  // Tools above 600 get the arrow; those below it that no test has caught fall through to the
  // cross.
  if (tool > tooluniversal) return arrow();
  SetThemeCursor(kThemeCrossCursor);
}

void objectcursor(SInt16 trigger) {
  switch (trigger) {
    case tokenmouseleave:
      if (mainglobals.propcursor == nullptr) return;
      dropobjectcursor();
      // With the object gone, the levels from card to project may still supply a cursor; if the
      // mouse is already on another object, none is looked up here.
      if (mainglobals.allowobjectcursors && mainglobals.mouseobject < 0) lookupobjectcursor(false);
      return;
    case tokenmouseenter:
      if (!mainglobals.allowobjectcursors) return;
      dropobjectcursor();
      lookupobjectcursor(true);
      return;
    case tokenset:
      // Setting the property matters at once only while the mouse is over an object.
      if (!mainglobals.allowobjectcursors || mainglobals.mouseobject < 0) return;
      dropobjectcursor();
      lookupobjectcursor(true);
      return;
    default: return;
  }
}

void checkcursor() {
  if (mainglobals.inbackground) return;
  Point global{};
  GetGlobalMouse(&global);
  WindowRef w = nullptr;
  const WindowPartCode part = FindWindow(global, &w);
  // A window that took the step has dealt with its cursor, so the fallback below must not run.
  if (part == inContent && windowkind(w, 100) && windowstep(w, global)) return;
  if (part >= inContent && part <= inZoomOut) sendxrtnevent(w, kXrtnCursor, &mainglobals.theevent);
  if (!mainglobals.lockcursor && !(w && windowkind(w, 103))) arrow();
  // The mouse has left the card windows while an object is still recorded as under it, so that
  // object is sent its leave message.
  if (mainglobals.mouseobject >= 0) {
    wind entry{};
    if (mainglobals.mouseobjectwindow && getwind(mainglobals.mouseobjectwindow, &entry)) {
      // The present entry is written back to the list before it is replaced; otherwise changes
      // held only in the global copy would be lost.
      if (mainglobals.current.window && mainglobals.current.window != entry.window)
        putwind(mainglobals.current.window, &mainglobals.current);
      if (mainglobals.current.window != entry.window) mainglobals.current = entry;
    }
    sendmous(tokenmouseleave);
  }
}
