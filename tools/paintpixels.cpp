// Pixel access to the paint buffers, and showing them in the paint window.
#include "tools/paintpixels.h"

#include <algorithm>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/draw/masks.h"
#include "render/renderers/paintgraphic.h"
#include "shell/globals.h"
#include "tools/paintopen.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0}, kWhite{0xFFFF, 0xFFFF, 0xFFFF};

}  // namespace

// The current world is read before it is replaced, so nested objects unwind in the right order.
// Pen, colours and background pattern set here stay changed in the world itself.
inworld::inworld(GrafPort* world) {
  GetGWorld(&port_, &device_);
  SetGWorld(world, nullptr);
  PenNormal();
  RGBForeColor(&kBlack);
  RGBBackColor(&kWhite);
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
}

inworld::~inworld() { SetGWorld(port_, device_); }

long paintrowbytes() {
  const Rect& r = mainglobals.paintrect;
  // Rows are rounded up to a multiple of four bytes: a width of 101 gives 104.
  return (long(r.right - r.left) + 3) & ~3L;
}

// The whole handle is read, including the padding at row ends, so a nonzero padding byte also
// gives false; an empty handle gives true.
bool allzero(Handle image) {
  const auto* b = reinterpret_cast<const UInt8*>(*image);
  return std::all_of(b, b + GetHandleSize(image), [](UInt8 x) { return x == 0; });
}

bool maskbit(SInt16 v, SInt16 h) {
  const Rect& r = mainglobals.paintrect;
  if (v < r.top || v >= r.bottom || h < r.left || h >= r.right) return false;
  PixMapHandle map = GetGWorldPixMap(mainglobals.maskworld);
  const auto* base = reinterpret_cast<const UInt8*>(GetPixBaseAddr(map));
  const int x = h - r.left;
  // The leftmost pixel is the high bit: x = 10 reads byte 1 with 0x80 >> 2 = 0x20. The row length
  // comes from the pixel map, since paintrowbytes is for 8-bit rows.
  return (base[long(v - r.top) * GetPixRowBytes(map) + x / 8] & (0x80 >> (x & 7))) != 0;
}

void whiten(Handle image, const Rect& area, bool masked) {
  Rect r;
  if (!SectRect(&area, &mainglobals.paintrect, &r)) return;
  const Rect& p = mainglobals.paintrect;
  const long rowbytes = paintrowbytes();
  auto* base = reinterpret_cast<UInt8*>(*image);
  for (SInt16 v = r.top; v < r.bottom; ++v) {
    // Taking off the left edge lets row[h] be indexed by window coordinate: with a left edge of
    // 20, h = 23 is byte 3 of the row.
    UInt8* row = base + long(v - p.top) * rowbytes - p.left;
    for (SInt16 h = r.left; h < r.right; ++h)
      if (!masked || maskbit(v, h)) row[h] = 0;
  }
}

const BitMap* bitsof(GrafPort* port) { return GetPortBitMapForCopyBits(port); }

GrafPort* paintwindowup() {
  if (!mainglobals.paintwindow) return nullptr;
  GrafPtr port = GetWindowPort(static_cast<WindowRef>(mainglobals.paintwindow));
  SetPort(port);
  return port;
}

void showfrom(GrafPort* buffer, const Rect& area) {
  Rect r;
  if (SectRect(&area, &mainglobals.paintrect, &r)) showfrom(buffer, r, r);
}

void showfrom(GrafPort* buffer, const Rect& from, const Rect& to) {
  GrafPort* window = paintwindowup();
  if (!window) return;
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  // Black on white keeps CopyBits from tinting the copied pixels with whatever colours the window
  // had.
  RGBForeColor(&kBlack);
  RGBBackColor(&kWhite);
  CopyBits(bitsof(buffer), bitsof(window), &from, &to, srcCopy, nullptr);
  QDFlushPortBuffer(window, nullptr);
}

void redrawpaint() {
  if (GrafPort* window = paintwindowup()) {
    drawbmap();
    QDFlushPortBuffer(window, nullptr);
  }
}

// The selection image must be filled beforehand; the previous mask is overwritten.
void shrinkmask() {
  const globalrecord& g = mainglobals;
  inworld in(g.maskworld);
  CalcCMask(bitsof(g.selectionport), bitsof(g.maskworld), &g.paintrect, &g.paintrect, &kBlack, PpaintRTmatchproc, 0);
}
