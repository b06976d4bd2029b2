// 8x8 one-bit patterns: the standard grays and the bit of a pattern under a pixel.
//
// Patterns are aligned to local coordinates: pixel (h, v) takes bit 7 - (h & 7) of row v & 7,
// so pattern-filled areas join seamlessly however they are split.
#pragma once

#include "platform/core/draw/qdtypes.h"

Pattern* GetQDGlobalsWhite(Pattern* pat);   // 00
Pattern* GetQDGlobalsLightGray(Pattern* pat);  // 88 22 88 22 ...
Pattern* GetQDGlobalsGray(Pattern* pat);    // AA 55 AA 55 ...
Pattern* GetQDGlobalsDarkGray(Pattern* pat);   // 77 DD 77 DD ...
Pattern* GetQDGlobalsBlack(Pattern* pat);   // FF

constexpr bool PatternBit(const Pattern& pat, int h, int v) {
  return ((pat.pat[v & 7] >> (7 - (h & 7))) & 1) != 0;
}
bool IsSolidPattern(const Pattern& pat, bool black);
