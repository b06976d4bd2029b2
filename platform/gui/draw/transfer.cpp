// Transfer modes: how a source pixel (an ink bit or a pixel value) combines with a destination
// pixel at 1, 2, 4, 8, 16 and 32 bits.
#include "platform/gui/draw/transfer.h"

#include "platform/gui/draw/port.h"

#include <algorithm>
#include <array>

namespace {

// Combines one source with one destination pixel, for ink bits (TransferInk) and for pixel values
// (TransferValue). A caller first gets colours in the destination's pixel form from
// TransferColorsFor and reduces its mode with BaseMode, whose result the other functions expect.
// The eight source modes become small rules, InkRule or ValueRule, while arithmetic modes split
// pixels into components and join them again. Nothing is kept between calls: the view and colours
// travel in TransferColors.
bool direct(int depth) { return depth >= 16; }

// Complements direct pixels within the mask, so a black of 0 becomes all ones and set bits mean
// ink; indexed values keep their bits.
UInt32 inkValue(const PixelView& view, UInt32 value) {
  return direct(view.depth) ? ~value & PixelMask(view.depth) : value & PixelMask(view.depth);
}

// max is the full-scale component: 255, 31 or 65535 by depth.
struct Components {
  std::array<UInt32, 3> c;
  UInt32 max;
};

// At 16 bits, 0x7C1F splits into 31, 0, 31. Indexed pixels have no component fields, so they go
// through their RGB colour.
Components split(const PixelView& view, UInt32 value) {
  switch (view.depth) {
    case 32: return {{(value >> 16) & 255, (value >> 8) & 255, value & 255}, 255};
    case 16: return {{(value >> 10) & 31, (value >> 5) & 31, value & 31}, 31};
    default: {
      const RGBColor rgb = RGBFromPixel(view, value);
      return {{rgb.red, rgb.green, rgb.blue}, 65535};
    }
  }
}

// Components must not exceed the depth's max: the shifts don't mask, so a larger one would spill
// into its neighbour.
UInt32 join(const PixelView& view, const Components& k) {
  switch (view.depth) {
    case 32: return (k.c[0] << 16) | (k.c[1] << 8) | k.c[2];
    case 16: return (k.c[0] << 10) | (k.c[1] << 5) | k.c[2];
    default: return PixelFromRGB(view, RGBColor{UInt16(k.c[0]), UInt16(k.c[1]), UInt16(k.c[2])});
  }
}

// The op colour's components at the width of the destination's components.
std::array<UInt32, 3> scaledOp(const RGBColor& op, UInt32 max) {
  // An op component of 0x8000 becomes 128 of 255, 16 of 31, or stays as it is for indexed depths.
  const int shift = max == 255 ? 8 : max == 31 ? 11 : 0;
  return {UInt32(op.red) >> shift, UInt32(op.green) >> shift, UInt32(op.blue) >> shift};
}

UInt32 arithmetic(int mode, UInt32 src, UInt32 dst, const TransferColors& colors) {
  const PixelView& view = colors.view;
  // Transparency compares whole pixels, so it returns before any splitting.
  if (mode == transparent) return src == colors.back ? dst : src;
  const Components s = split(view, src);
  Components d = split(view, dst);
  const UInt32 max = d.max;
  const std::array<UInt32, 3> limit = scaledOp(colors.opColor, max);
  // The weight stays at 16 bits, while the limit is scaled to the destination's components.
  const std::array<UInt32, 3> weight = {colors.opColor.red, colors.opColor.green, colors.opColor.blue};
  for (int i = 0; i < 3; ++i) d.c[i] = ArithmeticComponent(mode, s.c[i], d.c[i], weight[i], limit[i], max);
  return join(view, d);
}

}  // namespace

// A null port gives black on white, with black hilite and op colours.
TransferColors TransferColorsFor(const PixelView& dst, const GrafPort* port) {
  TransferColors colors;
  colors.view = dst;
  const RGBColor fore = port ? port->rgbFgColor : RGBColor{0, 0, 0};
  const RGBColor back = port ? port->rgbBkColor : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  const RGBColor hiliteRGB = port ? port->rgbHiliteColor : RGBColor{0, 0, 0};
  colors.fore = PixelFromRGB(dst, fore);
  colors.back = PixelFromRGB(dst, back);
  colors.hilitePixel = PixelFromRGB(dst, hiliteRGB);
  colors.opColor = port ? port->rgbOpColor : RGBColor{0, 0, 0};
  const bool black = fore.red == 0 && fore.green == 0 && fore.blue == 0;
  const bool white = back.red == 0xFFFF && back.green == 0xFFFF && back.blue == 0xFFFF;
  colors.colorize = !(black && white);
  return colors;
}

// Drops the dither flag, then folds modes 8 to 15 onto 0 to 7, so 11 becomes 3. An unknown mode
// falls back to srcCopy.
int BaseMode(int mode) {
  mode &= ~ditherCopy;
  if (mode >= 0 && mode < 16) return mode & 7;
  if (mode == grayishTextOr) return srcOr;
  if (mode >= blend && mode <= adMin) return mode;
  if (mode == hilite) return hilite;
  return srcCopy;
}

// Hilite passes this test too, so TransferValue picks it out before doing arithmetic.
bool IsArithmeticMode(int baseMode) { return baseMode >= blend; }

// Returns false and leaves *rule unset for hilite and arithmetic modes.
bool InkRuleFor(int baseMode, bool ink, const TransferColors& colors, InkRule* rule) {
  const InkRule keep{InkRule::keep, 0}, fore{InkRule::replace, colors.fore}, back{InkRule::replace, colors.back},
      flip{InkRule::invert, 0};
  switch (baseMode) {
    case srcCopy: *rule = ink ? fore : back; return true;
    case notSrcCopy: *rule = ink ? back : fore; return true;
    case srcOr: *rule = ink ? fore : keep; return true;
    case notSrcOr: *rule = ink ? keep : fore; return true;
    case srcXor: *rule = ink ? flip : keep; return true;
    case notSrcXor: *rule = ink ? keep : flip; return true;
    case srcBic: *rule = ink ? back : keep; return true;
    case notSrcBic: *rule = ink ? keep : back; return true;
    default: return false;
  }
}

UInt32 TransferInk(int baseMode, bool ink, UInt32 dst, const TransferColors& colors) {
  InkRule rule;
  if (InkRuleFor(baseMode, ink, colors, &rule)) return ApplyInkRule(rule, dst, PixelMask(colors.view.depth));
  // Swaps the back and hilite pixels and leaves other colours alone, so a second pass restores the
  // first.
  if (baseMode == hilite) {
    if (!ink) return dst;
    return dst == colors.back ? colors.hilitePixel : dst == colors.hilitePixel ? colors.back : dst;
  }
  return arithmetic(baseMode, ink ? colors.fore : colors.back, dst, colors);
}

UInt32 TransferValue(int baseMode, UInt32 src, UInt32 dst, const TransferColors& colors) {
  if (IsArithmeticMode(baseMode)) {
    if (baseMode == hilite) return TransferInk(hilite, src != colors.back, dst, colors);
    return arithmetic(baseMode, src, dst, colors);
  }
  return ApplyValueRule(ValueRuleFor(baseMode, colors), src, dst);
}

ValueRule ValueRuleFor(int baseMode, const TransferColors& colors) {
  const PixelView& view = colors.view;
  ValueRule rule;
  // The low two bits pick copy, or, xor or bic; sourceFlip carries the "not", so notSrcBic (7) is
  // operation 3 with its source flipped.
  rule.op = baseMode & 3;
  rule.mask = PixelMask(view.depth);
  rule.inkFlip = direct(view.depth) ? rule.mask : 0;
  rule.sourceFlip = baseMode >= notSrcCopy && baseMode <= notSrcBic ? rule.mask : 0;
  // Without colorizing, plain all ones and zero stand for fore and back.
  rule.fore = colors.colorize ? inkValue(view, colors.fore) : rule.mask;
  rule.back = colors.colorize ? inkValue(view, colors.back) : 0;
  return rule;
}
