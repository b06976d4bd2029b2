// Erasing card windows with the metal texture or plainly.
#include "render/erasing.h"

#include <algorithm>

#include "platform/core/gestalt.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/theme/metal.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/screenlock.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// The whole window in its port's coordinates: the port bounds, up by the title bar.
Rect metalrect(WindowRef window) {
  // GetPortBounds leaves out the title bar, so the top is moved up by its height: bounds from 0
  // with a 22 pixel title give a top of -22. The other three sides stay at the port's bounds.
  Rect r;
  GetPortBounds(GetWindowPort(window), &r);
  Rect widths{};
  GetWindowStructureWidths(window, &widths);
  r.top = SInt16(r.top - widths.top);
  return r;
}

// Inactive windows get the inactive texture from the bottlenecks only on systems above 0x104F;
// the answer is asked once.
bool followshighlight() {
  // The static is set on the first call and kept for the run. A failed Gestalt counts as an older
  // system, so both erase procedures then pass the active texture.
  static const bool answer = [] {
    SInt32 version = 0;
    return Gestalt(fourcc("sysv"), &version) == noErr && version > 0x104F;
  }();
  return answer;
}

// The null test comes first, since the port is fetched only from a window already found valid.
bool validport(WindowRef window) {
  if (window == nullptr || !IsValidWindowPtr(window)) return false;
  const CGrafPtr port = GetWindowPort(window);
  return port != nullptr && IsValidPort(port);
}

// The window's texture into the current port, clipped to clip for the call.
void painttexture(WindowRef window, RgnHandle clip, Boolean active) {
  // The texture is laid out over the whole window whatever part is erased, and only the clip
  // limits what is painted. That keeps the pattern's origin fixed. The current port's own clip is
  // saved and put back; the region passed in stays the caller's to dispose.
  RgnHandle savedclip = NewRgn();
  GetClip(savedclip);
  SetClip(clip);
  const Rect whole = metalrect(window);
  DrawMetalBackground(&whole, active);
  SetClip(savedclip);
  DisposeRgn(savedclip);
}

// The region of window's port clip that rgn covers.
RgnHandle withinwindowclip(WindowRef window, RgnHandle rgn) {
  // Returns a new region that the caller must dispose; rgn itself is left as it was.
  RgnHandle clip = NewRgn();
  GetPortClipRegion(GetWindowPort(window), clip);
  SectRgn(clip, rgn, clip);
  return clip;
}

}  // namespace

// Both the handle and the pointer it holds are tested before the style is read, so an entry
// without a loaded record counts as not metal.
bool ismetal(const wind& entry) {
  const Handle h = entry.windowrecord;
  return h != nullptr && *h != nullptr && reinterpret_cast<const windowobject*>(*h)->style == windowstylemetal;
}

void myEraseRect(const Rect* r, wind* entry) {
  const WindowRef window = entry != nullptr ? static_cast<WindowRef>(entry->window) : nullptr;
  const CGrafPtr windowport = window != nullptr ? GetWindowPort(window) : nullptr;
  // The null test of entry must stand before ismetal, which dereferences it. StdRect is called
  // directly, so the plain erase does not go through the port's own rectangle procedure.
  if (mainglobals.fielddrawing || entry == nullptr || !ismetal(*entry) || windowport == nullptr ||
      !IsValidPort(windowport)) {
    StdRect(kQDGrafVerbErase, r);
    return;
  }
  Rect area = *r;
  Rect interior;
  getinterior(&interior);
  // A negative inset grows the rectangle: an interior of 512 by 342 becomes -1 to 513 across and
  // -1 to 343 down. Only an exact match with the interior is grown.
  if (EqualRect(&area, &interior)) InsetRect(&area, -1, -1);
  if (entry->backrecord != nullptr && *entry->backrecord != nullptr) {
    const back* b = reinterpret_cast<const back*>(*entry->backrecord);
    // With a card 512 wide the right edge stops at 513, even when the interior is 600 wide.
    // Without a background record there is no such limit.
    area.right = std::min<SInt16>(area.right, SInt16(b->cardwidth + 1));
    area.bottom = std::min<SInt16>(area.bottom, SInt16(b->cardheight + 1));
  }
  const GrafPtr current = CurrentPort();
  SetPort(windowport);
  RgnHandle clip = NewRgn();
  RectRgn(clip, &area);
  painttexture(window, clip, IsWindowHilited(window));
  DisposeRgn(clip);
  SetPort(current);
  // When the window's port was already current the texture is in place and no copy is needed.
  if (current == windowport) return;
  RGBColor fore, backcolour;
  GetForeColor(&fore);
  GetBackColor(&backcolour);
  // CopyBits tints what it copies with the port's fore and back colours. Black on white carries
  // the texture over unchanged, and the caller's colours are put back afterwards.
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  CopyBits(GetPortBitMapForCopyBits(windowport), GetPortBitMapForCopyBits(current), &area, &area, srcCopy, nullptr);
  RGBForeColor(&fore);
  RGBBackColor(&backcolour);
}

void myMetalEraseRgn(RgnHandle rgn, WindowRef window) {
  if (!validport(window)) {
    StdRgn(kQDGrafVerbErase, rgn);
    return;
  }
  RgnHandle clip = withinwindowclip(window, rgn);
  painttexture(window, clip, IsWindowHilited(window));
  DisposeRgn(clip);
}

void PobjRTmetaleraserectproc(GrafVerb verb, const Rect* r) {
  // Tested before the verb, so a reversed rectangle is dropped for the standard drawing too.
  if (BogusRect(r)) return;
  const WindowRef window = mainglobals.current.window;
  if (verb != kQDGrafVerbErase || !validport(window)) {
    StdRect(verb, r);
    return;
  }
  RgnHandle clip = NewRgn();
  RectRgn(clip, r);
  // On system 0x1049 this is true for every window, while on 0x1058 it follows the window's
  // highlight.
  painttexture(window, clip, !followshighlight() || IsWindowHilited(window));
  DisposeRgn(clip);
}

void PobjRTmetalerasergnproc(GrafVerb verb, RgnHandle rgn) {
  const WindowRef window = mainglobals.current.window;
  if (verb != kQDGrafVerbErase || !validport(window)) {
    StdRgn(verb, rgn);
    return;
  }
  // Unlike the rectangle procedure, this one also cuts the area to the window port's clip.
  RgnHandle clip = withinwindowclip(window, rgn);
  painttexture(window, clip, !followshighlight() || IsWindowHilited(window));
  DisposeRgn(clip);
}

void setmetaleraseprocs(GrafPtr port) {
  // The port is given a pointer to this table, so it has to outlive the call; one static table
  // serves all metal ports. SetStdCProcs fills every entry first, and then two are replaced.
  static const CQDProcs metalprocs = [] {
    CQDProcs procs{};
    SetStdCProcs(&procs);
    procs.rectProc = PobjRTmetaleraserectproc;
    procs.rgnProc = PobjRTmetalerasergnproc;
    return procs;
  }();
  WindowAttributes attributes = 0;
  // A port that belongs to no window gives null here and ends with the standard procedures. The
  // choice rests on the window's attribute, not on the style that ismetal reads.
  const WindowRef window = GetWindowFromPort(port);
  const bool metal = window != nullptr && GetWindowAttributes(window, &attributes) == noErr &&
                     (attributes & kWindowMetalAttribute) != 0;
  SetPortGrafProcs(port, metal ? &metalprocs : nullptr);
}
