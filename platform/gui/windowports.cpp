// Buffered window ports: the update region and its brackets, the dirty region that drawing
// grows, flushing to the screen and the screen-update switch.
#include "platform/gui/windowports.h"

#include "platform/gui/draw/drawnotice.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowwidget.h"

namespace {

// Disables not yet matched by an enable. While this is above zero, present() gathers areas in each
// window's deferred region instead of showing them.
int screenUpdatesOff = 0;

// The port's size moved to 0, 0: a portRect of top 10, left 20, bottom 110, right 220 gives 0, 0,
// 100, 200.
RegionData contentBounds(WindowRef w) {
  const Rect& r = w->port->portRect;
  return RegionOfRect(Rect{0, 0, SInt16(r.bottom - r.top), SInt16(r.right - r.left)});
}

// Local coordinates of the port <-> content coordinates, limited to the content.
RegionData toContent(WindowRef w, const RegionData& local) {
  const Point o = ContentOrigin(w);
  // With the local origin at h 20, v 10, the local point h 25, v 12 becomes h 5, v 2. The
  // intersection keeps stored regions inside the content whatever the caller passes.
  return CombineRegionData(OffsetRegionData(local, -o.h, -o.v), contentBounds(w), RegionOp::intersect);
}

RegionData toLocal(WindowRef w, const RegionData& content) {
  const Point o = ContentOrigin(w);
  return OffsetRegionData(content, o.h, o.v);
}

void unite(RegionData& into, const RegionData& more) { into = CombineRegionData(into, more, RegionOp::unite); }

// Receives drawing through SetPixelsDrawnProc and finds the window by comparing bitmap pointers;
// drawing into a bitmap that is no window's changes nothing.
void noteDrawn(const BitMap* bits, const RegionData& area) {
  for (WindowRef w : WindowList())
    if (static_cast<const BitMap*>(*w->port->portPixMap) == bits) {
      const Rect& b = bits->bounds;
      // Most drawing lands inside what is already dirty (a whole redraw starts with the card).
      Rect drawn = BoundsOfRegionData(area);
      OffsetRect(&drawn, SInt16(-b.left), SInt16(-b.top));
      // If the bounding box is already dirty, so is the area within it, and the union can be
      // skipped. The box is not clipped, so one that reaches past the content goes on to the
      // clipped union.
      if (RegionDataHoldsRect(w->dirty, drawn)) return;
      unite(w->dirty,
            CombineRegionData(OffsetRegionData(area, -b.left, -b.top), contentBounds(w), RegionOp::intersect));
      return;
    }
}

void present(WindowRef w, const RegionData& area) {
  if (screenUpdatesOff > 0) unite(w->deferred, area);
  else PresentWindowArea(w, area);
}

// Both Inval calls pass unite and both Valid calls subtract. The window must be checked first,
// because toContent reads its port.
OSStatus changeInvalid(WindowRef window, const RegionData& local, RegionOp op) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  window->invalid = CombineRegionData(window->invalid, toContent(window, local), op);
  return noErr;
}

}  // namespace

void WatchPortDrawing() { SetPixelsDrawnProc(noteDrawn); }

CGrafPtr GetWindowPort(WindowRef window) { return IsValidWindowPtr(window) ? window->port : nullptr; }

WindowRef GetWindowFromPort(CGrafPtr port) { return WindowOfPort(port); }

namespace {

// Moves pt by sign times (the content's global top-left less its local origin).
void shiftByCurrentWindow(Point* pt, int sign) {
  WindowRef w = pt ? WindowOfPort(CurrentPort()) : nullptr;
  if (!w) return;
  const Point origin = ContentOrigin(w);
  // With content.left 100 and origin.h 20, local h 30 becomes global 110 for sign 1, and global
  // 110 becomes 30 again for sign -1.
  pt->h = SInt16(pt->h + sign * (w->content.left - origin.h));
  pt->v = SInt16(pt->v + sign * (w->content.top - origin.v));
}

}  // namespace

void GlobalToLocal(Point* pt) { shiftByCurrentWindow(pt, -1); }
void LocalToGlobal(Point* pt) { shiftByCurrentWindow(pt, 1); }

OSStatus InvalWindowRect(WindowRef window, const Rect* bounds) {
  if (!bounds) return paramErr;
  return changeInvalid(window, RegionOfRect(*bounds), RegionOp::unite);
}

OSStatus InvalWindowRgn(WindowRef window, RgnHandle region) {
  if (!region) return paramErr;
  return changeInvalid(window, ReadRegionData(region), RegionOp::unite);
}

OSStatus ValidWindowRect(WindowRef window, const Rect* bounds) {
  if (!bounds) return paramErr;
  return changeInvalid(window, RegionOfRect(*bounds), RegionOp::subtract);
}

OSStatus ValidWindowRgn(WindowRef window, RgnHandle region) {
  if (!region) return paramErr;
  return changeInvalid(window, ReadRegionData(region), RegionOp::subtract);
}

void BeginUpdate(WindowRef window) {
  // A saved region means an update is already open, so a nested BeginUpdate does nothing and
  // cannot overwrite the saved visRgn with the narrowed one.
  if (!IsValidWindowPtr(window) || window->savedVisRgn) return;
  GrafPtr port = window->port;
  window->savedVisRgn = NewRgn();
  if (!window->savedVisRgn) return;
  CopyRgn(port->visRgn, window->savedVisRgn);
  const RegionData limited =
      CombineRegionData(ReadRegionData(port->visRgn), toLocal(window, window->invalid), RegionOp::intersect);
  if (!WriteRegionData(port->visRgn, limited)) SetQDError(memFullErr);
  // Emptied at the start, so what is invalidated during the update stays for the next one.
  window->invalid.clear();
}

void EndUpdate(WindowRef window) {
  if (!IsValidWindowPtr(window) || !window->savedVisRgn) return;
  CopyRgn(window->savedVisRgn, window->port->visRgn);
  DisposeRgn(window->savedVisRgn);
  // Null marks the bracket as closed: the next BeginUpdate can open, and a second EndUpdate does
  // nothing.
  window->savedVisRgn = nullptr;
}

WindowRef NextWindowToUpdate() {
  for (WindowRef w : WindowList())
    if (w->visible && !w->invalid.empty()) return w;
  return nullptr;
}

Boolean QDIsPortBuffered(CGrafPtr port) { return WindowOfPort(port) != nullptr; }

Boolean QDIsPortBufferDirty(CGrafPtr port) {
  WindowRef w = WindowOfPort(port);
  return w && !w->dirty.empty();
}

OSStatus QDGetDirtyRegion(CGrafPtr port, RgnHandle region) {
  WindowRef w = WindowOfPort(port);
  if (!w || !region) return paramErr;
  return WriteRegionData(region, toLocal(w, w->dirty)) ? noErr : memFullErr;
}

OSStatus QDSetDirtyRegion(CGrafPtr port, RgnHandle region) {
  WindowRef w = WindowOfPort(port);
  if (!w || !region) return paramErr;
  w->dirty = toContent(w, ReadRegionData(region));
  return noErr;
}

void QDFlushPortBuffer(CGrafPtr port, RgnHandle region) {
  WindowRef w = WindowOfPort(port);
  if (!w) return;
  // A copy, since the next statement changes the dirty region that the area may come from.
  const RegionData area = region ? toContent(w, ReadRegionData(region)) : w->dirty;
  w->dirty = CombineRegionData(w->dirty, area, RegionOp::subtract);
  present(w, area);
}

void FlushDirtyWindows() {
  for (WindowRef w : WindowList()) {
    // A hidden window keeps its dirty region, which goes out at the first flush after it is shown.
    if (w->dirty.empty() || !w->visible) continue;
    present(w, w->dirty);
    w->dirty.clear();
  }
}

void DisableScreenUpdates() { ++screenUpdatesOff; }

void EnableScreenUpdates() {
  // An enable without a disable is ignored, so the count stays at zero or above. After two
  // disables, the first enable takes it from 2 to 1 and returns; the second reaches 0 and shows
  // the deferred areas.
  if (screenUpdatesOff == 0 || --screenUpdatesOff > 0) return;
  for (WindowRef w : WindowList()) {
    if (w->deferred.empty()) continue;
    PresentWindowArea(w, w->deferred);
    w->deferred.clear();
  }
}
