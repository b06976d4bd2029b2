// The quick redraw of live resizing and zooming: the shell's resize step, then the card. No lock,
// no flush, no validation: the window it invalidated is repainted by the next update.
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/cardgeometry.h"
#include "render/redraw.h"
#include "render/windowfurniture.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowlist.h"

namespace {

enum : SInt16 { stepresize = 2 };

}  // namespace

void minidrawedit(wind* entry, const Rect* area) {
  if (entry == nullptr || entry->window == nullptr || mainglobals.windcount <= 0) return;
  const WindowRef window = entry->window;
  const wind saved = mainglobals.current;
  if (!getwind(window, &mainglobals.current)) return;
  const CGrafPtr port = GetWindowPort(window);
  SetPort(port);
  Rect redraw;
  getinterior(&redraw);
  if (area != nullptr) {
    redraw = *area;
    InsetRect(&redraw, -3, -3);
  }
  RgnHandle savedvisible = NewRgn(), narrowed = NewRgn();
  GetPortVisibleRegion(port, savedvisible);
  RectRgn(narrowed, &redraw);
  SectRgn(narrowed, savedvisible, narrowed);
  SetPortVisibleRegion(port, narrowed);
  SetThemeWindowBackground(window, getheme(&mainglobals.current), false);
  runmain(stepresize, 1, window);
  drawcase(0);
  drawgrow(&mainglobals.current);
  SetPortVisibleRegion(port, savedvisible);
  DisposeRgn(savedvisible);
  DisposeRgn(narrowed);
  mainglobals.current = saved;
}
