// The background and card passes and the dispatcher of one object.
#include "render/objectpasses.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/editdraw.h"
#include "render/erasing.h"
#include "render/offscreen.h"
#include "render/outlines.h"
#include "render/rendererdispatch.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/paintgraphic.h"
#include "render/screenlock.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "render/windowtheme.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectcache.h"
#include "values/diagnostics.h"
#include "values/runtime.h"

#include <cstdio>

namespace {

// Draws the current window's objects in layers: the background's spots, the card's spots, then the
// objects being edited, which their editors draw. backspot prepares the port, theme and colour
// tables and walks both lists; lowdrawspots checks whether one object needs drawing, readies pen
// and colours and hands it to drawbystyle. Both work through mainglobals, which holds the window,
// the current colour table and the spot being drawn. A renderer may change the list or the
// object's data, so counts and pointers are fetched again after it has run.
enum : SInt16 { tooluniversal = 600, toolpointer = 601, toolfield = 602, toolbutton = 603, toolgraphic = 604 };

const RGBColor kDisabledGray{0x88B8, 0x88B8, 0x88B8};

// A null or empty handle counts as 0, which makes the loops and the index check in lowdrawspots
// skip the list.
SInt16 spotcount(Handle list) {
  return list != nullptr && *list != nullptr ? SInt16(GetHandleSize(list) / Size(sizeof(spot))) : 0;
}

// The objects their editors draw: the open field, the text graphic and the paint graphic.
bool editedelsewhere(Handle list, SInt16 index) {
  // List and index are compared together because the card and the background can both have a spot
  // at the same index. backspot draws these objects after the lists, so drawing them here as well
  // would paint them twice.
  const auto& g = mainglobals;
  return (g.openfieldspots == list && g.openfield == index) || (g.graphicspots == list && g.selectedgraphic == index) ||
         (g.paintspots == list && g.paintindex == index);
}

void drawlist(SInt16 mode, Handle list, RgnHandle visible) {
  // The count is read again on each turn, since a renderer may shorten the list.
  for (SInt16 i = 0; i < spotcount(list); ++i)
    if (!editedelsewhere(list, i)) lowdrawspots(mode, list, i, visible, 0);
}

// A drawing pass that changed an object's data: the card and background go back to the cache.
// A cache error here is logged and drawing goes on.
void recordchanged() {
  file* project = mainglobals.current.project;
  // The dirty flag does not say which list the object came from, so both stores are marked.
  for (const SInt32 id : {mainglobals.current.cardstoreid, mainglobals.current.backstoreid}) {
    const OSErr err = changevir(project, id);
    if (err == noErr) continue;
    char text[96];
    std::snprintf(text, sizeof text, "drawing could not record object %ld as changed: error %d", long(id), int(err));
    WriteToConsole(text);
  }
}

bool isopenfield(Handle list, SInt16 index) {
  return mainglobals.openfieldspots == list && mainglobals.openfield == index;
}

void drawfocusring(spot* s, Handle list, SInt16 index) {
  if ((s->flags & spotflagfocusring) == 0 || themebuttonstyle(s->type) || isopenfield(list, index)) return;
  if (s->spotclass == classfield && mainglobals.portdrawing) return;
  RgnHandle outline = nullptr;
  getrgnfromspot(s, &outline);
  const WindowRef window = mainglobals.current.window;
  // The ring looks active only while the window is highlighted.
  DrawThemeFocusRegion(outline, window != nullptr && IsWindowHilited(window));
  DisposeRgn(outline);
}


}  // namespace

SInt16 drawmodefortool(SInt16 tool, SInt16 editingbackground) {
  switch (tool) {
    case tooluniversal: return drawmodeall;
    case toolpointer: return editingbackground ? drawmodeall : drawmodebrowse;
    case toolfield: return drawmodefields;
    case toolbutton: return drawmodebuttons;
    case toolgraphic: return drawmodegraphics;
    default: return drawmodebrowse;
  }
}

void backspot(SInt16 setbackground) {
  mainglobals.holdcontrols = 0;
  wind& current = mainglobals.current;
  const WindowRef window = current.window;
  const GrafPtr port = CurrentPort();
  if (port == nullptr) return;
  if (mainglobals.portdrawing) {
    if (ismetal(current))
      setmetaleraseprocs(port);
    else
      SetPortGrafProcs(port, sanitycheckedprocs());
  }
  static RgnHandle passregion = NewRgn();
  // This region does two jobs: objects are tested against it, and the port gets it back at the end
  // of the pass.
  GetPortVisibleRegion(port, passregion);
  PixMapHandle pixels = GetPortPixMap(port);
  LockPixels(pixels);

  SInt16 mode = drawmodefortool(current.tool, current.editingbackground);
  NormalizeThemeDrawingState();
  if (setbackground) setwindowtheme(&current, GetPixDepth(pixels));

  // The pass's tables belong to the window: the program's table comes back after the pass, so
  // that nothing is left pointing at the tables of a window that closes.
  const CTabHandle programclut = mainglobals.currentclut;
  mainglobals.currentclut = reinterpret_cast<CTabHandle>(current.backclut);
  drawlist(mode, current.backspots, passregion);
  if (!current.editingbackground) {
    // With the pointer tool and no background editing, the background has just been drawn in the
    // browse look; the card's spots now show every class.
    if (current.tool == toolpointer) mode = drawmodeall;
    mainglobals.currentclut = reinterpret_cast<CTabHandle>(current.cardclut);
    drawlist(mode, current.cardspots, passregion);
  }
  drawopenfield(window, port);
  if (mainglobals.paintindex >= 0 && mainglobals.paintwindow == window) drawbmap();
  if (mainglobals.selectedgraphic >= 0 && mainglobals.graphicwindow == window) drawgraph();

  mainglobals.currentclut = programclut;
  SetPortVisibleRegion(port, passregion);
  // A null record returns the port to the standard drawing procedures.
  if (mainglobals.portdrawing) SetPortGrafProcs(port, nullptr);
  UnlockPixels(pixels);
}

void lowdrawspots(SInt16 mode, Handle list, SInt16 index, RgnHandle visible, SInt16 keepthemestate) {
  if (index < 0 || index >= spotcount(list)) return;
  wind& current = mainglobals.current;
  spot* s = reinterpret_cast<spot*>(*list) + index;
  if ((s->flags & spotflagvisible) == 0 && (current.sheetattached & windflagshowinvisible) == 0) return;
  // Cleared first, so that the test after drawbystyle reports only changes made during this
  // object's drawing.
  setdirtyflag(0);
  Rect drawn;
  lowcalc(s, &drawn);
  Rect common;
  // In port drawing the object is tested against the port's rectangle and the region is not
  // consulted; otherwise its rectangle must touch the visible region.
  if (mainglobals.portdrawing ? !SectRect(&drawn, &mainglobals.portdrawrect, &common) : !RectInRgn(&drawn, visible))
    return;
  const GrafPtr port = CurrentPort();
  // Kept because a renderer may hide or show the pen; putting the level back stops an imbalance
  // from reaching the next object.
  const SInt16 penlevel = port->pnVis;
  PenNormal();
  restcolor();
  PixMapHandle pixels = GetPortPixMap(port);
  if ((s->flags & spotflagdisabled) && getdepth() > 8 && GetPixDepth(GetGWorldPixMap(GetOffScreenWorld())) > 8)
    RGBForeColor(&kDisabledGray);
  // Names the spot being drawn for the length of the call; null and -1 afterwards mean that none
  // is.
  mainglobals.drawspotlist = list;
  mainglobals.drawspotindex = index;
  const SInt16 depth = GetPixDepth(pixels);
  ThemeDrawingState saved = nullptr;
  // When not asked for, saved stays null and the restore at the end is skipped.
  if (keepthemestate) GetThemeDrawingState(&saved);
  NormalizeThemeDrawingState();
  if (ismetal(current)) setstandarderaseprocs(port);

  drawbystyle(s, mode, depth, list, index);

  if (getdirtyflag()) recordchanged();
  // The renderer may have moved or shortened the list.
  if (index < spotcount(list)) drawfocusring(reinterpret_cast<spot*>(*list) + index, list, index);
  SetPortPenVisibility(port, penlevel);
  restcolor();
  if (saved != nullptr) SetThemeDrawingState(saved, true);
  mainglobals.drawspotlist = nullptr;
  mainglobals.drawspotindex = -1;
}
