// Theme pens, frames and focus rings in fixed colours.
#include "platform/gui/theme/themedrawing.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"

namespace {

// Multiplying by 0x101 puts the byte in both halves of the 16-bit channel: 0x8E becomes 0x8E8E,
// and 0xFF reaches the full 0xFFFF.
constexpr RGBColor rgb(UInt32 c) {
  return RGBColor{UInt16(((c >> 16) & 0xFF) * 0x101), UInt16(((c >> 8) & 0xFF) * 0x101), UInt16((c & 0xFF) * 0x101)};
}

// Draws with a solid pen of the colour, then puts the port's pen and colour back.
template <typename Draw>
void withpen(const RGBColor& colour, SInt16 width, Draw draw) {
  // PenState holds the pen's place, size, mode and pattern but not the colour, so the colour is
  // saved on its own.
  PenState pen;
  GetPenState(&pen);
  RGBColor fore;
  GetForeColor(&fore);
  // This also resets the size to one pixel, so the width has to be set after it.
  PenNormal();
  PenSize(width, width);
  RGBForeColor(&colour);
  draw();
  RGBForeColor(&fore);
  SetPenState(&pen);
}

// A state other than active gets the inactive grey.
OSStatus frame(const Rect* r, SInt16 state) {
  if (!r) return paramErr;
  withpen(rgb(state == kThemeStateActive ? 0x8E8E8E : 0xB4B4B4), 1, [r] { FrameRect(r); });
  return noErr;
}

constexpr RGBColor kfocus = rgb(0x3B99FC);

}  // namespace

OSStatus DrawThemeSecondaryGroup(const Rect* r, SInt16 state) {
  if (!r) return paramErr;
  const bool active = state == kThemeStateActive;
  withpen(rgb(active ? 0xF6F6F6 : 0xF8F8F8), 1, [r] { FrameRect(r); });
  // The second pass covers the light frame's top and left edges. The pen hangs below and right of
  // its point, so stopping at bottom - 2 and right - 2 leaves the last row and column light: in a
  // 10 by 10 box at 0, the dark lines cover 0 to 8.
  withpen(rgb(active ? 0x9A9A9A : 0xC4C4C4), 1, [r] {
    MoveTo(r->left, SInt16(r->bottom - 2));
    LineTo(r->left, r->top);
    LineTo(SInt16(r->right - 2), r->top);
  });
  return noErr;
}

OSStatus DrawThemeSeparator(const Rect* r, SInt16 state) {
  if (!r) return paramErr;
  withpen(rgb(state == kThemeStateActive ? 0x9A9A9A : 0xC4C4C4), 1, [r] { PaintRect(r); });
  return noErr;
}

OSStatus DrawThemeEditTextFrame(const Rect* r, SInt16 state) { return frame(r, state); }
OSStatus DrawThemeListBoxFrame(const Rect* r, SInt16 state) { return frame(r, state); }

OSStatus DrawThemeFocusRect(const Rect* r, Boolean hasFocus) {
  if (!r) return paramErr;
  if (!hasFocus) return noErr;
  Rect ring = *r;
  // FrameRect draws inside its rectangle, so growing by the pen's width of 2 keeps the ring wholly
  // outside r.
  InsetRect(&ring, -2, -2);
  withpen(kfocus, 2, [&ring] { FrameRect(&ring); });
  return noErr;
}

OSStatus DrawThemeFocusRegion(RgnHandle rgn, Boolean hasFocus) {
  if (!rgn) return paramErr;
  if (!hasFocus) return noErr;
  RgnHandle ring = NewRgn();
  CopyRgn(rgn, ring);
  InsetRgn(ring, -2, -2);
  // Taking the original out of the grown copy leaves just the band around it, which is then
  // painted, so the pen's width plays no part.
  DiffRgn(ring, rgn, ring);
  withpen(kfocus, 1, [ring] { PaintRgn(ring); });
  DisposeRgn(ring);
  return noErr;
}
