// The browse step of a card window: the one entry by which redraws, clicks, moves and resizes,
// idle time, keys and mouse movement reach the window's card.
#include "commands/findstate.h"
#include "fields/rulercontrol.h"
#include "platform/core/clock.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "render/editdraw.h"
#include "render/windowfurniture.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "shell/anchoring.h"
#include "shell/browseinput.h"
#include "shell/charcase.h"
#include "shell/cursorselect.h"
#include "shell/globals.h"
#include "shell/mousetracking.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "textengine/editing/txhilite.h"
#include "tools/paintselection.h"
#include "tools/tooldispatch.h"
#include "values/diagnostics.h"

namespace {

enum : SInt32 { moveddrag = 0, movedgrow = 1, movedlive = 3 };

// The open text graphic's dashed frame moves on every 8 ticks, as the paint selection's ants do.
constexpr UInt32 kFrameStep = 8;
UInt32 nextframestep = 0;

Point datumpoint(SInt32 datum) { return Point{SInt16(UInt32(datum) >> 16), SInt16(datum & 0xFFFF)}; }

SInt16 scrollvalue(ControlRef bar) { return bar ? SInt16(GetControl32BitValue(bar)) : 0; }

bool inbar(ControlRef bar, Point p) {
  if (bar == nullptr || !IsControlVisible(bar)) return false;
  Rect bounds{};
  GetControlBounds(bar, &bounds);
  return PtInRect(p, &bounds);
}

// Return and Enter leave the found box standing; every other key erases it.
bool keepsfoundbox(UInt8 key) { return key == 13 || key == 3; }

// The frame around found text, drawn over the card with a plain black pen.
void framefoundtext() {
  PenState pen{};
  RGBColor fore{}, back{};
  GetPenState(&pen);
  GetForeColor(&fore);
  GetBackColor(&back);
  PenNormal();
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  FrameRect(&mainglobals.foundrect);
  SetPenState(&pen);
  RGBForeColor(&fore);
  RGBBackColor(&back);
}

void redraw() {
  lowfixbar();
  if (controlhooks.UnsquashDefaults) controlhooks.UnsquashDefaults(&mainglobals.current, 0);
  drawcase(1);
  drawgrow(&mainglobals.current);
  if (mainglobals.moviecount > 0) drawmovies(mainglobals.current.window);
  if (mainglobals.foundrectwindow != nullptr && mainglobals.foundrectwindow == mainglobals.current.window)
    framefoundtext();
}

void click(Point pt) {
  wind& current = mainglobals.current;
  if (!mainglobals.lockcursor) curscase(pt);
  lowclipdown();
  const Point inwindow{SInt16(pt.v - scrollvalue(current.vscroll)), SInt16(pt.h - scrollvalue(current.hscroll))};
  ControlRef control = nullptr;
  FindControl(inwindow, current.window, &control);
  if (control != nullptr && (control == current.hscroll || control == current.vscroll)) {
    mainglobals.trackedcontrol = control;
    TrackControl(control, inwindow, PeditRTscrollcard);
    mainglobals.trackedcontrol = nullptr;
    lowclipup();
    static const unsigned char kScrollWindow[] = "\x0cscrollWindow";
    cardsend(kScrollWindow, 0, current.window);
    return;
  }
  // A visible bar's bounds take the click even where no part of it is (an inactive bar).
  if (control == nullptr && (inbar(current.hscroll, inwindow) || inbar(current.vscroll, inwindow))) return;
  lowclipup();
  mainglobals.inclick = 1;
  mainglobals.clickloc = pt;
  const SInt32 result = handletools(pt, pt, 0);
  if (result > 0) doerror(short(result));
  mainglobals.inclick = 0;
}

void moved(SInt32 variant) {
  wind& current = mainglobals.current;
  lowrectbar();
  lowfixbar();
  if (controlhooks.SquashControls) controlhooks.SquashControls(&current);
  GrafPtr port = GetWindowPort(current.window);
  Rect whole{};
  GetPortBounds(port, &whole);
  InvalWindowRect(current.window, &whole);
  Rect content{};
  windtorect(current.window, &content);
  if (variant == movedgrow) {
    const SInt16 pen = port->pnVis;
    static const unsigned char kPresize[] = "\x0dpresizeWindow";
    cardsend(kPresize, 0, current.window);
    port->pnVis = pen;
    resizespots(&current, 0, 0, 0);
  } else if (variant == movedlive) {
    resizespots(&current, 0, 0, 0);
  }
  if (controlhooks.UnsquashDefaults) controlhooks.UnsquashDefaults(&current, 0);
  if (current.windowrecord && *current.windowrecord) recordsof<windowobject>(current.windowrecord)->rect = content;
  putwind(current.window, &current);
  // The window keeps running when its record cannot be marked: the new rectangle is lost at the
  // next save, nothing else.
  if (const OSErr err = changevir(current.project, current.windowstoreid); err != noErr)
    WriteToConsole("The window's new rectangle could not be recorded.");
  lowrectbar();
  lowfixbar();
}

void idle() {
  // The null event ends the double click that closed a polygon: the next click may start one.
  mainglobals.polygonguard = 0;
  if (mainglobals.openfield >= 0 && mainglobals.openfieldrec) {
    UInt32 sleep = 0;
    TXIdle(&sleep, mainglobals.openfieldrec);
    rulerhelpidle(mainglobals.openfieldspots);
  }
  const UInt32 now = TickCount();
  if (mainglobals.selectedgraphic >= 0 && mainglobals.graphicrec) {
    UInt32 sleep = 0;
    TXIdle(&sleep, mainglobals.graphicrec);
    if (now >= nextframestep) {
      nextframestep = now + kFrameStep;
      marchgraphframe();
    }
  }
  if (mainglobals.paintindex >= 0) bmapidle();
  if (now >= UInt32(mainglobals.nextidle)) {
    mainglobals.nextidle = SInt32(now + mainglobals.idleticks);
    static const unsigned char kIdle[] = "\x04idle";
    cardsend(kIdle, 0, mainglobals.current.window);
  }
}

// The event window's entry becomes current; the one it replaces is written back first.
bool makecurrent(WindowRef window) {
  if (mainglobals.current.window == window) return true;
  wind entry{};
  if (!getwind(window, &entry)) return false;
  if (mainglobals.current.window) putwind(mainglobals.current.window, &mainglobals.current);
  mainglobals.current = entry;
  return true;
}

}  // namespace

void runedit(SInt16 action, SInt32 datum, WindowRef window) {
  if (action < stepupdate || action > stepcursor) return;
  wind listed{};
  if (window == nullptr || !getwind(window, &listed) || !makecurrent(window)) return;
  SetPort(GetWindowPort(window));
  switch (action) {
    case stepupdate: redraw(); break;
    case stepclick:
      clearfind();
      click(datumpoint(datum));
      break;
    case stepresize: moved(datum); break;
    case stepidle: idle(); break;
    case stepkey:
      if (!keepsfoundbox(UInt8(datum & 0xFF))) clearfind();
      charcase(SInt16(datum & 0xFFFF));
      break;
    case stepcursor: mousemoved(datumpoint(datum)); break;
    default: break;
  }
}
