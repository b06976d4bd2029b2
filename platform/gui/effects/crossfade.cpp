// The cross-fade renderer: every pixel mixes a and b by the frame's share.
#include "platform/gui/effects/builtinrenderers.h"
#include "platform/gui/effects/effectpixels.h"

OSErr RenderCrossFade(const EffectFrame& frame) {
  if (const OSErr err = CheckEffectFrame(frame, true)) return err;
  // Weight of b in 1/256ths, rounded; red and blue mix together in one word, green apart, each
  // channel keeping 8 spare bits above it for the products.
  const UInt32 wb = UInt32((SInt64(frame.frame) * 256 + frame.count / 2) / frame.count);
  const UInt32 wa = 256 - wb;
  const Rect& r = frame.rect;
  const int width = r.right - r.left;
  for (int v = r.top; v < r.bottom; ++v) {
    const UInt32* a = EffectPixel(frame.a, r.left, v);
    const UInt32* b = EffectPixel(frame.b, r.left, v);
    UInt32* d = EffectPixel(frame.dest, r.left, v);
    for (int i = 0; i < width; ++i) {
      const UInt32 rb = ((a[i] & 0xFF00FFu) * wa + (b[i] & 0xFF00FFu) * wb + 0x800080u) >> 8;
      const UInt32 g = ((a[i] & 0xFF00u) * wa + (b[i] & 0xFF00u) * wb + 0x8000u) >> 8;
      d[i] = (rb & 0xFF00FFu) | (g & 0xFF00u);
    }
  }
  return 0;
}
