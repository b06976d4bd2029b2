// The iris renderer: a circle centred on the rectangle, reaching its corners when fully open.
#include "platform/gui/effects/builtinrenderers.h"
#include "platform/gui/effects/effectpixels.h"

OSErr RenderIris(const EffectFrame& frame) {
  if (const OSErr err = CheckEffectFrame(frame, true)) return err;
  const bool closing = AtomLong(frame.params ? *frame.params : AtomList{}, kEffectParamClose, 0) != 0;
  const Rect& r = frame.rect;
  const SInt64 w = r.right - r.left;
  const SInt64 h = r.bottom - r.top;
  const SInt64 n = frame.count;
  // In doubled coordinates from the centre, a pixel centre lies at (2x + 1 - w, 2y + 1 - h) and
  // the corners at distance sqrt(w² + h²); the circle of frame k has radius k / n of that
  // (opening) or (n - k) / n (closing). A pixel is within when its squared distance d satisfies
  // d n² <= k² (w² + h²) (opening, rim included, so the last frame is all b) or d n² < k² (w² + h²)
  // (closing, rim excluded, so a radius of 0 leaves no pixel of a). Both become d <= limit.
  const SInt64 k = closing ? n - frame.frame : frame.frame;
  const unsigned __int128 scaled = (unsigned __int128)(k * k) * UInt64(w * w + h * h);
  const unsigned __int128 n2 = (unsigned __int128)(n * n);
  const SInt64 limit = closing ? SInt64((scaled + n2 - 1) / n2) - 1 : SInt64(scaled / n2);
  const PixMap* inside = closing ? frame.a : frame.b;
  const PixMap* outside = closing ? frame.b : frame.a;
  for (SInt64 y = 0; y < h; ++y) {
    const SInt64 dy = 2 * y + 1 - h;
    const int v = r.top + int(y);
    const UInt32* in = EffectPixel(inside, r.left, v);
    const UInt32* out = EffectPixel(outside, r.left, v);
    UInt32* d = EffectPixel(frame.dest, r.left, v);
    for (SInt64 x = 0; x < w; ++x) {
      const SInt64 dx = 2 * x + 1 - w;
      d[x] = dx * dx + dy * dy <= limit ? in[x] : out[x];
    }
  }
  return 0;
}
