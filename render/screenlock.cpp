// The update lock and the window and geometry helpers beside it.
#include "render/screenlock.h"

#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"

// Nests screen-update locks through one shared depth, mainglobals.lockdepth, beside small sheet,
// pen and rectangle helpers. Just the steps from 0 to 1 and from 1 to 0 reach the system switch,
// so a lockscreen without its unlockscreen leaves updates off.
SInt16 lockscreen() {
  if (mainglobals.lockdepth == 0) DisableScreenUpdates();
  return ++mainglobals.lockdepth;
}

Boolean unlockscreen() {
  if (mainglobals.lockdepth != 0 && --mainglobals.lockdepth == 0) EnableScreenUpdates();
  return mainglobals.lockdepth == 0;
}

// ShowPen and HidePen step the current port's level by one; with another port current, these loops
// would not end.
void SetPortPenVisibility(GrafPtr port, SInt16 level) {
  while (port->pnVis < level) ShowPen();
  while (port->pnVis > level) HidePen();
}

void drawdgrow() {}

SInt16 BogusRect(const Rect* r) { return r->left > r->right || r->top > r->bottom ? 1 : 0; }

SInt16 rectinrect(const Rect* inner, const Rect* outer) {
  const Point corners[] = {{inner->top, inner->left},
                           {inner->top, inner->right},
                           {inner->bottom, inner->right},
                           {inner->bottom, inner->left}};
  // PtInRect leaves out the right and bottom edges, so a rectangle does not count as inside
  // itself.
  for (const Point& corner : corners)
    if (!PtInRect(corner, outer)) return 0;
  return 1;
}

void InvertQDPoint(Point* out, Point p, const Rect* r) {
  out->h = p.h;
  // The height alone counts: with r from 20 to 120, a p.v of 30 gives 70.
  out->v = SInt16((r->bottom - r->top) - p.v);
}

void GetRidOfThatSheetNow(wind* entry) {
  if (entry == nullptr || (entry->sheetattached & windflagsheet) == 0) return;
  entry->sheetattached = UInt16(entry->sheetattached & ~windflagsheet);
  const WindowRef parent = entry->window;
  if (parent == nullptr || !IsValidWindowPtr(parent) || GetWRefCon(parent) == 0) return;
  // The sheet dialog is kept as its window.
  const WindowRef sheet = reinterpret_cast<WindowRef>(GetWRefCon(parent));
  if (IsValidWindowPtr(sheet)) {
    HideWindow(sheet);
    DisposeWindow(sheet);
  }
  SetWRefCon(parent, 0);
}
