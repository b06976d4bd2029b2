// 8x8 one-bit patterns: the standard grays and the bit of a pattern under a pixel.
#include "platform/gui/draw/pattern.h"

namespace {
constexpr Pattern kWhite{{0, 0, 0, 0, 0, 0, 0, 0}};
constexpr Pattern kLightGray{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
constexpr Pattern kGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kDarkGray{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};
constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

Pattern* put(Pattern* pat, const Pattern& value) {
  if (pat) *pat = value;
  return pat;
}
}  // namespace

Pattern* GetQDGlobalsWhite(Pattern* pat) { return put(pat, kWhite); }
Pattern* GetQDGlobalsLightGray(Pattern* pat) { return put(pat, kLightGray); }
Pattern* GetQDGlobalsGray(Pattern* pat) { return put(pat, kGray); }
Pattern* GetQDGlobalsDarkGray(Pattern* pat) { return put(pat, kDarkGray); }
Pattern* GetQDGlobalsBlack(Pattern* pat) { return put(pat, kBlack); }

bool IsSolidPattern(const Pattern& pat, bool black) {
  for (UInt8 row : pat.pat)
    if (row != (black ? 0xFF : 0x00)) return false;
  return true;
}
