// Erasing card windows with the metal texture or plainly.
#include "render/erasing.h"

#include <algorithm>

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/theme/metal.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// The whole window in its port's coordinates: the port bounds, up by the title bar.
Rect metalrect(WindowRef window) {
  Rect r;
  GetPortBounds(GetWindowPort(window), &r);
  Rect widths{};
  GetWindowStructureWidths(window, &widths);
  r.top = SInt16(r.top - widths.top);
  return r;
}

}  // namespace

bool ismetal(const wind& entry) {
  const Handle h = entry.windowrecord;
  return h != nullptr && *h != nullptr && reinterpret_cast<const windowobject*>(*h)->style == windowstylemetal;
}

void myEraseRect(const Rect* r, wind* entry) {
  const WindowRef window = entry != nullptr ? static_cast<WindowRef>(entry->window) : nullptr;
  const CGrafPtr windowport = window != nullptr ? GetWindowPort(window) : nullptr;
  if (mainglobals.fielddrawing || entry == nullptr || !ismetal(*entry) || windowport == nullptr ||
      !IsValidPort(windowport)) {
    StdRect(kQDGrafVerbErase, r);
    return;
  }
  Rect area = *r;
  Rect interior;
  getinterior(&interior);
  if (EqualRect(&area, &interior)) InsetRect(&area, -1, -1);
  if (entry->backrecord != nullptr && *entry->backrecord != nullptr) {
    const back* b = reinterpret_cast<const back*>(*entry->backrecord);
    area.right = std::min<SInt16>(area.right, SInt16(b->cardwidth + 1));
    area.bottom = std::min<SInt16>(area.bottom, SInt16(b->cardheight + 1));
  }
  const GrafPtr current = CurrentPort();
  SetPort(windowport);
  RgnHandle savedclip = NewRgn();
  GetClip(savedclip);
  ClipRect(&area);
  const Rect whole = metalrect(window);
  DrawMetalBackground(&whole, IsWindowHilited(window));
  SetClip(savedclip);
  DisposeRgn(savedclip);
  SetPort(current);
  if (current == windowport) return;
  RGBColor fore, backcolour;
  GetForeColor(&fore);
  GetBackColor(&backcolour);
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  CopyBits(GetPortBitMapForCopyBits(windowport), GetPortBitMapForCopyBits(current), &area, &area, srcCopy, nullptr);
  RGBForeColor(&fore);
  RGBBackColor(&backcolour);
}

void myMetalEraseRgn(RgnHandle rgn, WindowRef window) {
  const CGrafPtr windowport = window != nullptr ? GetWindowPort(window) : nullptr;
  if (windowport == nullptr || !IsValidPort(windowport)) {
    StdRgn(kQDGrafVerbErase, rgn);
    return;
  }
  RgnHandle savedclip = NewRgn();
  GetClip(savedclip);
  RgnHandle clip = NewRgn();
  GetPortClipRegion(windowport, clip);
  SectRgn(clip, rgn, clip);
  SetClip(clip);
  const Rect whole = metalrect(window);
  DrawMetalBackground(&whole, IsWindowHilited(window));
  SetClip(savedclip);
  DisposeRgn(clip);
  DisposeRgn(savedclip);
}
