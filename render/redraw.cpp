// The redraw entry points: drawedit and its relatives over drawcase, the card area of the
// current window drawn into the current port.
#include "render/redraw.h"

#include <cstring>

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windowports.h"
#include "media/movieroutes.h"
#include "render/cardgeometry.h"
#include "render/cardmargins.h"
#include "render/economyflush.h"
#include "render/erasing.h"
#include "render/objectpasses.h"
#include "render/offscreen.h"
#include "render/controlroutes.h"
#include "render/renderers/worldcopy.h"
#include "render/screenlock.h"
#include "render/spotgeometry.h"
#include "render/windowfurniture.h"
#include "render/windowtheme.h"
#include "shell/currentwindowscope.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"

namespace {

// HidePen lowers pnVis and ShowPen raises it, so a value below zero means the pen has been hidden
// more often than shown.
bool scriptlocked(GrafPtr port) { return port->pnVis < 0; }

// The card sits at the origin: 400 wide and 300 high gives top 0, left 0, bottom 300, right 400.
// Without a back record the rectangle is empty, which makes drawcase skip its erase.
Rect cardrect(const wind& entry) {
  if (entry.backrecord == nullptr || *entry.backrecord == nullptr) return Rect{0, 0, 0, 0};
  const back* b = reinterpret_cast<const back*>(*entry.backrecord);
  return Rect{0, 0, b->cardheight, b->cardwidth};
}

}  // namespace

void drawedit(wind* entry, const Rect* area) {
  if (entry == nullptr) return;
  // The reference is read before the swap because entry may be mainglobals.current itself, as the
  // drawcurrent hook passes it. Nothing below reads entry again.
  const WindowRef window = entry->window;
  const currentwindowscope swap(window, false);
  if (!swap.found()) return;
  GrafPtr savedport;
  GetPort(&savedport);
  const CGrafPtr port = GetWindowPort(window);
  SetPort(port);

  Rect interior;
  getinterior(&interior);
  Rect redraw = interior;
  if (area != nullptr) {
    Rect outset = *area;
    // Negative insets enlarge: 10, 10, 20, 20 becomes 7, 7, 23, 23.
    InsetRect(&outset, -3, -3);
    // An area outside the interior leaves an empty rectangle, not an early return; the steps below
    // still run but are clipped to nothing.
    if (!SectRect(&outset, &interior, &redraw)) redraw = Rect{0, 0, 0, 0};
  }
  RgnHandle drawn = NewRgn(), savedvisible = NewRgn(), savedclip = NewRgn();
  GetPortVisibleRegion(port, savedvisible);
  RectRgn(drawn, &redraw);
  SectRgn(drawn, savedvisible, drawn);
  // The visible region carries the limit to the area, not the clip alone: drawcase replaces the
  // clip with the whole interior in windows that are not metal.
  SetPortVisibleRegion(port, drawn);
  GetClip(savedclip);

  SetThemeWindowBackground(window, getheme(&mainglobals.current), false);
  ClipRect(&redraw);
  lockscreen();
  drawcase(1);
  drawmovies(window);
  unlockscreen();
  if (!scriptlocked(port)) EconomyFlush(port, drawn);

  // The clip goes back before the grow box is drawn, while the visible region stays narrowed until
  // the area has been validated.
  SetClip(savedclip);
  drawgrow(&mainglobals.current);
  // Takes the area out of the update region, so the next update event does not draw it again.
  ValidWindowRect(window, &redraw);
  SetPortVisibleRegion(port, savedvisible);
  DisposeRgn(drawn);
  DisposeRgn(savedvisible);
  DisposeRgn(savedclip);
  SetPort(savedport);
}

void drawcase(SInt16 full) {
  wind& current = mainglobals.current;
  if (current.window == nullptr) return;
  const CGrafPtr windowport = GetWindowPort(current.window);
  // The lock is read from the window's own port, since the current port may be a different one.
  // imagedit passes 0 and so draws a locked window too.
  if (full == 1 && scriptlocked(windowport)) return;
  const GrafPtr port = CurrentPort();
  if (port == nullptr) return;
  PixMapHandle pixels = GetPortPixMap(port);
  LockPixels(pixels);
  PenNormal();
  const SInt16 depth = GetPixDepth(pixels);
  ThemeDrawingState state = nullptr;
  GetThemeDrawingState(&state);
  NormalizeThemeDrawingState();

  Rect interior;
  getinterior(&interior);
  // One region serves every call. It is needed only until the SetClip after the margins, so
  // nothing in between may enter drawcase again.
  static RgnHandle saveclip = NewRgn();
  GetClip(saveclip);
  ClipRect(&interior);
  const Rect card = cardrect(current);
  drawcardmargins(card, interior);
  SetClip(saveclip);

  // From here a window that is not metal draws under the interior as its clip; a metal one keeps
  // the caller's clip.
  if (!ismetal(current)) ClipRect(&interior);
  if (controlhooks.SquashControls) controlhooks.SquashControls(&current);
  if (full == 1) EconomyFlush(windowport, nullptr);
  setwindowtheme(&current, depth);
  Rect erase;
  if (SectRect(&interior, &card, &erase)) myEraseRect(&erase, &current);

  backspot(0);
  // Handles of the background's spots come first, so those of the card's spots lie on top. A port
  // for which portrecords holds gets neither.
  if (!portrecords(port)) {
    if (controlhooks.drawact) controlhooks.drawact(current.backspots);
    if (controlhooks.drawact) controlhooks.drawact(current.cardspots);
  }

  // The port from entry is made current again first, because the theme drawing state is put back
  // into the current port.
  SetPort(port);
  UnlockPixels(pixels);
  if (controlhooks.UnsquashDefaults) controlhooks.UnsquashDefaults(&current, 0);
  // The true argument also disposes the saved state, so it must not be used after this.
  if (state != nullptr) SetThemeDrawingState(state, true);
}

void draweditall() {
  for (SInt16 i = SInt16(mainglobals.windcount - 1); i >= 0; --i) {
    const Handle list = mainglobals.windlist;
    // The list is fetched and measured again on each pass, since drawing may have changed it;
    // entry 2 needs room for three records.
    if (list == nullptr || *list == nullptr || Size(i + 1) * Size(sizeof(wind)) > GetHandleSize(list)) continue;
    wind entry;
    // A copy on the stack stays valid if the list's block moves during the drawing.
    std::memcpy(&entry, *list + Size(i) * Size(sizeof(wind)), sizeof entry);
    drawedit(&entry, nullptr);
  }
}

void drawread(const objread* descriptor) {
  if (descriptor == nullptr || descriptor->location.window == nullptr) return;
  wind entry = descriptor->location;
  if (descriptor->kind == refspot && descriptor->spotlist != nullptr) {
    Rect drawn;
    calcspot(descriptor->spotlist, descriptor->spotindex, &drawn);
    drawedit(&entry, &drawn);
    return;
  }
  // The window object's rectangle is in screen coordinates: the whole interior instead.
  drawedit(&entry, nullptr);
}

void drawinval() {
  const GrafPtr port = CurrentPort();
  const WindowRef window = port != nullptr ? GetWindowFromPort(port) : nullptr;
  if (window == nullptr) return;
  PenState pen;
  GetPenState(&pen);
  // BeginUpdate cuts the visible region down to the update region and empties the latter, which is
  // what limits drawcase to the invalid part. EndUpdate must follow to restore the visible region.
  BeginUpdate(window);
  drawcase(1);
  EndUpdate(window);
  SetPenState(&pen);
}

void drawframe(WindowRef window) {
  const currentwindowscope swap(window, false);
  if (!swap.found()) return;
  SetPort(GetWindowPort(window));
  lowrectbar();
  lowfixbar();
  drawcase(1);
  drawgrow(&mainglobals.current);
  if (mainglobals.moviecount > 0 && moviehooks.updatemovies) moviehooks.updatemovies(&mainglobals.current);
}

SInt16 imagedit(GWorldPtr* world, RgnHandle* drawn) {
  const WindowRef window = mainglobals.current.window;
  *world = GetOffScreenWorld();
  *drawn = NewRgn();
  // Both results are set by now, so without a window the caller still gets a region to dispose, an
  // empty one.
  if (window == nullptr) return 0;
  const CGrafPtr port = GetWindowPort(window);
  SetPort(port);
  Rect interior;
  getinterior(&interior);
  RgnHandle savedvisible = NewRgn();
  GetPortVisibleRegion(port, savedvisible);
  RectRgn(*drawn, &interior);
  SectRgn(*drawn, savedvisible, *drawn);
  SetPortVisibleRegion(port, *drawn);
  drawcase(0);
  SetPortVisibleRegion(port, savedvisible);
  DisposeRgn(savedvisible);
  return 0;
}
