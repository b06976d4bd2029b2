// The marching outline's phases.
#include "render/outlinepattern.h"

namespace {

// Builds a marching dash pattern from one byte, rotating it a bit further for each row.
UInt8 rotateleft(UInt8 b, unsigned n) {
  n &= 7;
  return n ? UInt8((b << n) | (b >> (8 - n))) : b;
}

}  // namespace

Pattern antsphase(unsigned phase) {
  Pattern p{};
  for (unsigned r = 0; r < 8; ++r) p.pat[r] = rotateleft(0xF8, phase + r);
  return p;
}
