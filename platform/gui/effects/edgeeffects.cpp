// The wipe, push and slide renderers: b comes in from one edge; they differ only in which of
// the two images moves with the edge.
#include <cstring>

#include "platform/gui/effects/builtinrenderers.h"
#include "platform/gui/effects/effectpixels.h"

namespace {

struct Motion {
  bool aMoves;  // a is pushed out ahead of the edge
  bool bMoves;  // b travels with the edge (else it is uncovered in place)
};

// One band of the destination along the moving axis, [at, at + length), taken from src starting
// at from (offsets from the rectangle's leading side).
struct Band {
  const PixMap* src;
  int from;
  int at;
  int length;
};

void copyBand(const EffectFrame& frame, const Band& band, bool horizontal) {
  if (band.length <= 0) return;
  const Rect& r = frame.rect;
  if (horizontal) {
    for (int v = r.top; v < r.bottom; ++v)
      std::memcpy(EffectPixel(frame.dest, r.left + band.at, v), EffectPixel(band.src, r.left + band.from, v),
                  size_t(band.length) * 4);
  } else {
    const size_t bytes = size_t(r.right - r.left) * 4;
    for (int i = 0; i < band.length; ++i)
      std::memcpy(EffectPixel(frame.dest, r.left, r.top + band.at + i), EffectPixel(band.src, r.left, r.top + band.from + i),
                  bytes);
  }
}

OSErr renderEdge(const EffectFrame& frame, Motion motion) {
  if (const OSErr err = CheckEffectFrame(frame, true)) return err;
  const SInt32 from = AtomLong(frame.params ? *frame.params : AtomList{}, kEffectParamFrom, kEffectFromLeft);
  const bool horizontal = from != kEffectFromTop && from != kEffectFromBottom;
  const bool fromLeading = from != kEffectFromRight && from != kEffectFromBottom;
  const Rect& r = frame.rect;
  const int extent = horizontal ? r.right - r.left : r.bottom - r.top;
  const int shown = int(SInt64(extent) * frame.frame / frame.count);  // pixels of b in view
  const int rest = extent - shown;
  Band a{frame.a, 0, 0, rest};
  Band b{frame.b, 0, 0, shown};
  if (fromLeading) {
    b.from = motion.bMoves ? rest : 0;
    a.at = shown;
    a.from = motion.aMoves ? 0 : shown;
  } else {
    a.from = motion.aMoves ? shown : 0;
    b.at = rest;
    b.from = motion.bMoves ? 0 : rest;
  }
  copyBand(frame, a, horizontal);
  copyBand(frame, b, horizontal);
  return 0;
}

}  // namespace

OSErr RenderWipe(const EffectFrame& frame) { return renderEdge(frame, {false, false}); }
OSErr RenderPush(const EffectFrame& frame) { return renderEdge(frame, {true, true}); }
OSErr RenderSlide(const EffectFrame& frame) { return renderEdge(frame, {false, true}); }
