// Transfer modes: how a source pixel (an ink bit or a pixel value) combines with a destination
// pixel at 1, 2, 4, 8, 16 and 32 bits.
//
// Ink sources (patterns, 1-bit images, glyphs) give, per pixel, "ink" (a set bit) or not:
//   copy: ink -> fore colour, else back colour      notCopy: the reverse
//   or:   ink -> fore colour, else unchanged        notOr:   no ink -> fore colour
//   xor:  ink -> destination inverted               notXor:  no ink -> inverted
//   bic:  ink -> back colour, else unchanged        notBic:  no ink -> back colour
// Pixel sources (images of 2 bits and more, already in the destination's format) combine by
// bits on their "ink value": the value itself at indexed depths (0 is white, all ones black in
// the standard tables), the complemented value at direct depths (where all ones is white), so
// or darkens, bic lightens and xor inverts at every depth. When the fore colour is not black or
// the back colour not white, the source's ink value is first coloured: set bits take the fore
// colour's bits, clear bits the back colour's. Inverting a pixel flips all its bits.
// Arithmetic modes work on the red, green and blue components (5 bits at 16-bit depth, 8 bits
// at 32, the 16-bit colours of the table at indexed depths, the result mapped to the nearest
// entry); an ink source counts as the fore colour where it has ink and the back colour elsewhere:
//   blend:    (src * w + dst * (65535 - w)) / 65535, w the op colour's component
//   addPin:   min(src + dst, limit)       subPin: max(dst - src, limit), limit the op colour
//   addOver:  (src + dst) wrapped         subOver: (dst - src) wrapped
//   addMax:   max(src, dst)               adMin:   min(src, dst)
//   transparent: dst unchanged where src equals the back colour, else src
//   hilite:   where there is ink, back colour and hilite colour swap
// The pattern modes (patCopy..notPatBic) are the ink forms of srcCopy..notSrcBic; ditherCopy
// counts as srcCopy and grayishTextOr as srcOr.
#pragma once

#include "platform/core/draw/pixmap.h"

#include <algorithm>

struct GrafPort;

struct TransferColors {
  PixelView view;
  UInt32 fore = 0, back = 0, hilitePixel = 0;
  RGBColor opColor{0, 0, 0};
  bool colorize = false;
};

// Colours of a port expressed for a destination; a null port gives black on white.
TransferColors TransferColorsFor(const PixelView& dst, const GrafPort* port);

// srcCopy..notSrcBic (0..7) for the boolean modes in either form; arithmetic modes unchanged.
int BaseMode(int mode);
bool IsArithmeticMode(int baseMode);

UInt32 TransferInk(int baseMode, bool ink, UInt32 dst, const TransferColors& colors);

// What an ink bit does to a destination pixel in the boolean modes: leaves it, replaces it with
// `value`, or inverts it.
struct InkRule {
  enum Kind { keep, replace, invert } kind = keep;
  UInt32 value = 0;
  bool operator==(const InkRule&) const = default;
};
// The rule of a boolean mode (srcCopy..notSrcBic) for one ink bit; false for the other modes.
bool InkRuleFor(int baseMode, bool ink, const TransferColors& colors, InkRule* rule);
inline UInt32 ApplyInkRule(const InkRule& rule, UInt32 dst, UInt32 mask) {
  return rule.kind == InkRule::keep ? dst : rule.kind == InkRule::replace ? rule.value : dst ^ mask;
}
UInt32 TransferValue(int baseMode, UInt32 src, UInt32 dst, const TransferColors& colors);

// A boolean mode (srcCopy..notSrcBic) on pixel values, worked out once for a destination: the
// values go in and out as ink values (complemented at direct depths), the not- forms flip the
// source's, and colouring takes the fore colour's bits for its set bits and the back colour's
// for its clear ones (all set and all clear when the colours are black on white).
struct ValueRule {
  int op = srcCopy;  // srcCopy, srcOr, srcXor or srcBic
  UInt32 mask = 0;   // every bit of a pixel
  UInt32 inkFlip = 0, sourceFlip = 0, fore = 0, back = 0;
};
ValueRule ValueRuleFor(int baseMode, const TransferColors& colors);
[[gnu::always_inline]] inline UInt32 ApplyValueRule(const ValueRule& rule, UInt32 src, UInt32 dst) {
  const UInt32 ink = ((src ^ rule.inkFlip) & rule.mask) ^ rule.sourceFlip;
  const UInt32 s = ((ink & rule.fore) | (~ink & rule.back)) & rule.mask;
  const UInt32 d = (dst ^ rule.inkFlip) & rule.mask;
  UInt32 r = s;
  switch (rule.op) {
    case srcOr: r = d | s; break;
    case srcXor: r = d ^ s; break;
    case srcBic: r = d & ~s; break;
    default: break;
  }
  return (r ^ rule.inkFlip) & rule.mask;
}

// One red, green or blue component of an arithmetic mode (blend..adMin): a from the source, b
// from the destination, both at most max; weight is the op colour's 16-bit component, limit the
// op colour's at the components' width. The blend's n / 65535 is (n + 1 + (n >> 16)) >> 16, exact
// for every n up to 65535 * 65535 and vectorised as a division is not.
[[gnu::always_inline]] inline UInt32 ArithmeticComponent(int mode, UInt32 a, UInt32 b, UInt32 weight, UInt32 limit,
                                                         UInt32 max) {
  switch (mode) {
    case blend: {
      const UInt32 n = a * weight + b * (65535u - weight);
      return (n + 1 + (n >> 16)) >> 16;
    }
    case addPin: return std::min(a + b, limit);
    case addOver: return (a + b) & max;
    case subPin: return b > a ? std::max(b - a, limit) : limit;
    case subOver: return (b - a) & max;
    case addMax: return std::max(a, b);
    case adMin: return std::min(a, b);
    default: return b;
  }
}
