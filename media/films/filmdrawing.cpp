#include "media/films/filmdrawing.h"

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/masks.h"
#include "platform/gui/draw/matrix.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/transformedbits.h"
#include "platform/core/memory.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/pens.h"

namespace {

void blackonwhite() {
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
}

// The frame's shape as a 1-bit map over the destination: every pixel but the white ones that
// reach the frame's edge.
bool frameshape(GWorldPtr world, const Rect& source, const Rect& destination, BitMap* shape) {
  if (NewBitMap(shape, &destination) != noErr || shape->baseAddr == nullptr) return false;
  const RGBColor black{0, 0, 0};
  CalcCMask(GetPortBitMapForCopyBits(world), shape, &source, &destination, &black, bwmatchproc, 0);
  return true;
}

}  // namespace

void drawgworld(GWorldPtr world, const Rect& source, const Rect& destination, SInt16 ink, RgnHandle mask) {
  blackonwhite();
  const BitMap* bits = GetPortBitMapForCopyBits(world);
  if (ink < graphicsModeStraightAlpha) {
    StdBits(bits, &source, &destination, ink, mask);
    return;
  }
  MatrixRecord place{};
  SetIdentityMatrix(&place);
  TranslateMatrix(&place, ToFixed(destination.left - source.left), ToFixed(destination.top - source.top));
  DrawTransformedBits(bits, &source, &place, ink, mask);
}

bool begincomposite(filmcomposite* c, GrafPtr port, const Rect& destination, SInt16 depth) {
  c->destination = destination;
  if (!CreateTempBuffer(depth, &destination, &c->background) || !CreateTempBuffer(depth, &destination, &c->scratch)) {
    endcomposite(c);
    return false;
  }
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(c->background.world);
  blackonwhite();
  CopyBits(GetPortBitMapForCopyBits(port), GetPortBitMapForCopyBits(c->background.world), &destination, &destination,
           srcCopy, nullptr);
  SetPort(saved);
  return true;
}

void drawcomposite(filmcomposite* c, GrafPtr port, GWorldPtr world, const Rect& source, SInt16 ink, RgnHandle mask) {
  const Rect& here = c->destination;
  const BitMap* scratch = GetPortBitMapForCopyBits(c->scratch.world);
  SetPort(c->scratch.world);
  blackonwhite();
  CopyBits(GetPortBitMapForCopyBits(c->background.world), scratch, &here, &here, srcCopy, nullptr);
  if (ink == kFilmMaskInk) {
    BitMap shape{};
    if (frameshape(world, source, here, &shape)) {
      CopyBits(&shape, scratch, &here, &here, srcBic, nullptr);
      DisposePtr(shape.baseAddr);
    }
    drawgworld(world, source, here, srcOr, nullptr);
  } else {
    drawgworld(world, source, here, ink, nullptr);
  }
  SetPort(port);
  blackonwhite();
  CopyBits(scratch, GetPortBitMapForCopyBits(port), &here, &here, srcCopy, mask);
}

void endcomposite(filmcomposite* c) {
  DeleteTempBuffer(&c->background);
  DeleteTempBuffer(&c->scratch);
}
