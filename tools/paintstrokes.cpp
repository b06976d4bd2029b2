// The freehand paint tools: the brush and spray stamp a 16 by 16 mask of the fill pattern along
// the pointer's path; the pencil and eraser draw lines.
#include "tools/painttools.h"

#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "tools/draggeometry.h"
#include "tools/paintlists.h"
#include "tools/paintopen.h"
#include "tools/simulatedmouse.h"
#include "values/diagnostics.h"
#include "values/guardedalloc.h"

namespace {

constexpr SInt16 kSprayCursor = 1006;
constexpr SInt16 kStampSide = 16;

Rect square(Point p) { return Rect{p.v, p.h, SInt16(p.v + kStampSide), SInt16(p.h + kStampSide)}; }

brushmask sprayshape() {
  brushmask mask{};
  if (CursHandle spray = GetCursor(kSprayCursor)) std::copy(std::begin((*spray)->data), std::end((*spray)->data), mask.begin());
  return mask;
}

// The stamp's source: a world over the paint rectangle painted with the fill pattern.
struct fillsource {
  GWorldPtr world = nullptr;
  bool make() {
    const globalrecord& g = mainglobals;
    if (NewGWorld(&world, 8, &g.paintrect, g.paintclut, nullptr, 0) != noErr) return false;
    CGrafPtr saved = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&saved, &device);
    SetGWorld(world, nullptr);
    fillcolorup();
    PaintRect(&g.paintrect);
    SetGWorld(saved, device);
    return true;
  }
  ~fillsource() {
    if (world) DisposeGWorld(world);
  }
};

// Copies the fill pattern's pixels of the square at p onto the image where the mask is set.
void stamp(const fillsource& fill, brushmask mask, Point p, Rect* changed) {
  const Rect sq = square(p);
  BitMap bits{};
  bits.baseAddr = reinterpret_cast<Ptr>(mask.data());
  bits.rowBytes = 2;
  bits.bounds = sq;
  CopyMask(GetPortBitMapForCopyBits(fill.world), &bits, GetPortBitMapForCopyBits(mainglobals.paintport), &sq, &sq, &sq);
  UnionRect(changed, &sq, changed);
}

// Whether the last stamp point lies in the half-open square of half-size d around p.
bool near(Point last, Point p, SInt16 d) {
  return p.v - d <= last.v && last.v < p.v + d && p.h - d <= last.h && last.h < p.h + d;
}

// The pencil erases when it starts on a pixel of the fill foreground's colour.
bool onfillfore(Point pt) {
  const globalrecord& g = mainglobals;
  UInt32 size = 0;
  SInt16 rowbytes = 0;
  calcsizewidth(8, &g.paintrect, &size, &rowbytes);
  const long at = long(pt.v - g.paintrect.top) * rowbytes + (pt.h - g.paintrect.left);
  if (at < 0 || at >= g.paintimagesize) return false;
  const RGBColor here = ColorOfIndex(g.paintclut, reinterpret_cast<const UInt8*>(*g.paintimage)[at]);
  const RGBColor fore = ColorOfIndex(g.paintclut, g.paint.fillfore);
  return here.red == fore.red && here.green == fore.green && here.blue == fore.blue;
}

void penfor(SInt16 kind, bool erasing) {
  Pattern pat;
  if (kind == eraserstroke) {
    PenPat(GetQDGlobalsWhite(&pat));
    PenSize(kStampSide, kStampSide);
  } else if (erasing) {
    PenPat(GetQDGlobalsWhite(&pat));
    PenSize(1, 1);
  } else {
    fillcolorup();
    PenPat(GetQDGlobalsBlack(&pat));
    PenSize(1, 1);
  }
}

// Follows the pointer from the click, shift locking the axis of the first move, until the button
// is up: paint(p) with the paint port current on the first pass and whenever moved(p) holds.
template <typename Moved, typename Paint>
void followstroke(Point pt, Moved moved, Paint paint) {
  SInt16 direction = lockundecided;
  bool first = true;
  do {
    Point p = paintpointer();
    constrain(&direction, pt, &p);
    if (first || moved(p)) {
      portup(mainglobals.paintport);
      paint(p);
    }
    first = false;
  } while (stilldown());
  portup(mainglobals.paintport);
}

}  // namespace

SInt32 genericbrush(Handle spots, Point pt, SInt16 kind) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result) || !mainglobals.paint.filled) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  const brushmask mask = kind == brushstroke ? brushof(g.currentbrushes, g.paint.brush) : sprayshape();
  const SInt16 spacing = kind == brushstroke ? 1 : std::max<SInt16>(1, g.paint.penwidth);
  fillsource fill;
  if (!fill.make()) {
    KVBeep(0);
    return kErrNoMemory;
  }
  Point last = pt;
  followstroke(
      pt, [&](Point p) { return !near(last, p, spacing); },
      [&](Point p) {
        Rect changed = square(last);
        stamp(fill, mask, last, &changed);
        if (kind == brushstroke) {
          Point s = last;
          while (stepoint(last, p, &s, 1)) stamp(fill, mask, s, &changed);
        }
        showpaintarea(&changed);
        last = p;
      });
  return 0;
}

SInt32 genericpen(Handle spots, Point pt, SInt16 kind) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result)) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  portup(g.paintport);
  MoveTo(pt.h, pt.v);
  const bool erasing = kind == pencilstroke && onfillfore(pt);
  Point last = pt;
  followstroke(
      pt, [&](Point p) { return p.v != last.v || p.h != last.h; },
      [&](Point p) {
        penfor(kind, erasing);
        LineTo(p.h, p.v);
        PenNormal();
        Rect changed;
        Pt2Rect(last, p, &changed);
        changed.bottom = SInt16(changed.bottom + kStampSide);
        changed.right = SInt16(changed.right + kStampSide);
        showpaintarea(&changed);
        last = p;
      });
  return 0;
}
