// Graphics ports and the current port: bounds, origin, clip and visible regions, pen, patterns,
// colours and text state.
#include "platform/gui/draw/port.h"

#include "platform/core/memory.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/pictrecording.h"
#include "platform/core/draw/region.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// Keeps graphics ports as records reached through raw pointers, with one current port for the
// whole program. NewPortOverPixMap enters each port in a set of live ports and DisposePort takes
// it out; calls that are handed a port look it up there before reading it. Calls without a port
// argument work on currentPort and do nothing, or give a default, when it is null. SetPort admits
// only live ports and DisposePort clears a current port that goes, so those calls test for null
// alone.
GrafPtr currentPort = nullptr;

// The set is built on the first call, so it exists before a port is entered, whatever the order in
// which static objects are set up.
std::set<GrafPtr>& livePorts() {
  static std::set<GrafPtr> ports;
  return ports;
}

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kDefaultHilite{0xB5B5, 0xD5D5, 0xFFFF};

}  // namespace

RGBColor ClassicColorRGB(SInt32 color) {
  struct Entry {
    SInt32 code;
    RGBColor rgb;
  };
  static constexpr std::array<Entry, 8> kColors{{
      {whiteColor, kWhite},
      {blackColor, kBlack},
      {yellowColor, RGBColor{0xFC00, 0xF37D, 0x052F}},
      {magentaColor, RGBColor{0xF2D7, 0x0856, 0x84EC}},
      {redColor, RGBColor{0xDD6B, 0x08C2, 0x06A2}},
      {cyanColor, RGBColor{0x0241, 0xAB54, 0xEAFF}},
      {greenColor, RGBColor{0x0000, 0x8000, 0x11B0}},
      {blueColor, RGBColor{0x0000, 0x0000, 0xD400}},
  }};
  // The numbers are sparse codes, not indexes, so they are searched for: 205 matches the fifth
  // entry, while 206 matches none and ends as black.
  for (const auto& e : kColors)
    if (e.code == color) return e.rgb;
  return kBlack;
}

GrafPtr NewPortOverPixMap(PixMapHandle pixMap, bool ownsPixels) {
  if (!pixMap) return nullptr;
  // The cleared block supplies the fields not set below: pen at 0, 0, pnVis 0 (so the pen draws),
  // text size 0 and no grafProcs.
  auto port = reinterpret_cast<GrafPtr>(NewPtrClear(sizeof(GrafPort)));
  if (!port) return nullptr;
  port->visRgn = NewRgn();
  port->clipRgn = NewRgn();
  // Either region can fail alone, so both are given back. The pixel map is untouched and stays the
  // caller's when null is returned.
  if (!port->visRgn || !port->clipRgn) {
    DisposeRgn(port->visRgn);
    DisposeRgn(port->clipRgn);
    DisposePtr(reinterpret_cast<Ptr>(port));
    return nullptr;
  }
  port->portPixMap = pixMap;
  port->ownsPixels = ownsPixels;
  port->portRect = (**pixMap).bounds;
  RectRgn(port->visRgn, &port->portRect);
  // Nearly the whole 16-bit coordinate plane, so only the pixels and visRgn limit drawing until a
  // clip is set.
  SetRectRgn(port->clipRgn, -32767, -32767, 32767, 32767);
  GetQDGlobalsWhite(&port->bkPat);
  GetQDGlobalsBlack(&port->pnPat);
  GetQDGlobalsBlack(&port->fillPat);
  port->pnSize = Point{1, 1};
  port->pnMode = patCopy;
  port->txMode = srcOr;
  port->rgbFgColor = kBlack;
  port->rgbBkColor = kWhite;
  port->rgbOpColor = kBlack;
  port->rgbHiliteColor = kDefaultHilite;
  livePorts().insert(port);
  return port;
}

void DisposePort(GrafPtr port) {
  // erase reports whether the port was there, so lookup and removal are one step and an unknown
  // pointer returns before the record is read.
  if (!port || !livePorts().erase(port)) return;
  if (currentPort == port) currentPort = nullptr;
  ForgetPortRecording(port);
  DisposeRgn(port->visRgn);
  DisposeRgn(port->clipRgn);
  if (PixMapHandle pm = port->portPixMap) {
    // The buffer and table are reached through pm, so they go before the handle does. A buffer the
    // port does not own is left alone.
    if (port->ownsPixels) DisposePtr((**pm).baseAddr);
    DisposeCTable((**pm).pmTable);
    DisposeHandle(reinterpret_cast<Handle>(pm));
  }
  DisposePtr(reinterpret_cast<Ptr>(port));
}

Boolean IsValidPort(GrafPtr port) { return port && livePorts().count(port) != 0; }

// A pointer that is not live leaves no port current; the previous one is not kept.
void SetPort(GrafPtr port) { currentPort = IsValidPort(port) ? port : nullptr; }
void GetPort(GrafPtr* port) {
  if (port) *port = currentPort;
}
GrafPtr CurrentPort() { return currentPort; }

void SetOrigin(SInt16 h, SInt16 v) {
  GrafPtr port = currentPort;
  if (!port) return;
  // With portRect starting at 0, 0, SetOrigin(10, 20) gives dh 10 and dv 20, and the pixel that
  // was at 0, 0 is now at 10, 20. clipRgn is not moved: it keeps its numbers and so covers other
  // pixels than before.
  const SInt16 dh = SInt16(h - port->portRect.left), dv = SInt16(v - port->portRect.top);
  if (dh == 0 && dv == 0) return;
  OffsetRect(&port->portRect, dh, dv);
  OffsetRect(&(**port->portPixMap).bounds, dh, dv);
  OffsetRgn(port->visRgn, dh, dv);
}

void ClipRect(const Rect* r) {
  if (currentPort && r) RectRgn(currentPort->clipRgn, r);
}
void SetClip(RgnHandle rgn) {
  if (currentPort && rgn) CopyRgn(rgn, currentPort->clipRgn);
}
void GetClip(RgnHandle rgn) {
  if (currentPort && rgn) CopyRgn(currentPort->clipRgn, rgn);
}

Rect* GetPortBounds(GrafPtr port, Rect* bounds) {
  if (bounds) *bounds = IsValidPort(port) ? port->portRect : Rect{0, 0, 0, 0};
  return bounds;
}

PixMapHandle GetPortPixMap(GrafPtr port) { return IsValidPort(port) ? port->portPixMap : nullptr; }

const BitMap* GetPortBitMapForCopyBits(GrafPtr port) {
  // This is the port's own record, not a copy, so its bounds follow SetOrigin and it must not be
  // used after DisposePort.
  return IsValidPort(port) ? static_cast<const BitMap*>(*port->portPixMap) : nullptr;
}

RgnHandle GetPortVisibleRegion(GrafPtr port, RgnHandle rgn) {
  if (IsValidPort(port)) CopyRgn(port->visRgn, rgn);
  return rgn;
}
void SetPortVisibleRegion(GrafPtr port, RgnHandle rgn) {
  if (IsValidPort(port)) CopyRgn(rgn, port->visRgn);
}
RgnHandle GetPortClipRegion(GrafPtr port, RgnHandle rgn) {
  if (IsValidPort(port)) CopyRgn(port->clipRgn, rgn);
  return rgn;
}
void SetPortClipRegion(GrafPtr port, RgnHandle rgn) {
  if (IsValidPort(port)) CopyRgn(rgn, port->clipRgn);
}
void SetPortGrafProcs(GrafPtr port, const CQDProcs* procs) {
  // Only the pointer is stored, so procs must stay alive for as long as the port uses it.
  if (IsValidPort(port)) port->grafProcs = procs;
}

void PenSize(SInt16 width, SInt16 height) {
  // Point takes v first, hence height before width. Negative sizes become 0: PenSize(-3, 2) stores
  // v 2, h 0.
  if (currentPort) currentPort->pnSize = Point{std::max<SInt16>(height, 0), std::max<SInt16>(width, 0)};
}
void PenMode(SInt16 mode) {
  if (currentPort) currentPort->pnMode = mode;
}
void PenPat(const Pattern* pat) {
  if (currentPort && pat) currentPort->pnPat = *pat;
}
void PenNormal() {
  if (!currentPort) return;
  // pnLoc and pnVis stay as they are, so this neither moves the pen nor undoes a HidePen.
  currentPort->pnSize = Point{1, 1};
  currentPort->pnMode = patCopy;
  GetQDGlobalsBlack(&currentPort->pnPat);
}
void HidePen() {
  // A count, not a flag: from 0, two HidePen calls give -2, and two ShowPen calls are needed
  // before the pen draws again.
  if (currentPort) --currentPort->pnVis;
}
void ShowPen() {
  if (currentPort) ++currentPort->pnVis;
}
void GetPenState(PenState* state) {
  if (currentPort && state)
    *state = PenState{currentPort->pnLoc, currentPort->pnSize, currentPort->pnMode, currentPort->pnPat};
}
void SetPenState(const PenState* state) {
  if (!currentPort || !state) return;
  // PenState carries no pnVis, so restoring a state between HidePen and ShowPen leaves their count
  // balanced.
  currentPort->pnLoc = state->pnLoc;
  currentPort->pnSize = state->pnSize;
  currentPort->pnMode = state->pnMode;
  currentPort->pnPat = state->pnPat;
}
void MoveTo(SInt16 h, SInt16 v) {
  if (currentPort) currentPort->pnLoc = Point{v, h};
}
void Move(SInt16 dh, SInt16 dv) {
  if (currentPort)
    currentPort->pnLoc = Point{SInt16(currentPort->pnLoc.v + dv), SInt16(currentPort->pnLoc.h + dh)};
}
void GetPen(Point* pt) {
  if (currentPort && pt) *pt = currentPort->pnLoc;
}
void BackPat(const Pattern* pat) {
  if (currentPort && pat) currentPort->bkPat = *pat;
}

void RGBForeColor(const RGBColor* color) {
  if (currentPort && color) currentPort->rgbFgColor = *color;
}
void RGBBackColor(const RGBColor* color) {
  if (currentPort && color) currentPort->rgbBkColor = *color;
}
void GetForeColor(RGBColor* color) {
  if (color) *color = currentPort ? currentPort->rgbFgColor : kBlack;
}
void GetBackColor(RGBColor* color) {
  if (color) *color = currentPort ? currentPort->rgbBkColor : kWhite;
}
void OpColor(const RGBColor* color) {
  if (currentPort && color) currentPort->rgbOpColor = *color;
}
void HiliteColor(const RGBColor* color) {
  if (currentPort && color) currentPort->rgbHiliteColor = *color;
}
RGBColor* GetPortHiliteColor(GrafPtr port, RGBColor* color) {
  if (color) *color = IsValidPort(port) ? port->rgbHiliteColor : kDefaultHilite;
  return color;
}
void ForeColor(SInt32 color) {
  // The number is turned into RGB at once and not kept, so GetForeColor reports the colour
  // whichever call set it.
  if (currentPort) currentPort->rgbFgColor = ClassicColorRGB(color);
}
void BackColor(SInt32 color) {
  if (currentPort) currentPort->rgbBkColor = ClassicColorRGB(color);
}

void TextFont(SInt16 font) {
  if (currentPort) currentPort->txFont = font;
}
void TextSize(SInt16 size) {
  if (currentPort) currentPort->txSize = size;
}
void TextFace(Style face) {
  if (currentPort) currentPort->txFace = face;
}
void TextMode(SInt16 mode) {
  if (currentPort) currentPort->txMode = mode;
}
