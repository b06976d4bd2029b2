// The marching-ants patterns and their phase counter.
#include "tools/paintants.h"

#include <algorithm>
#include <iterator>

#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"

namespace {

UInt16 antscounter = 0;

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

void advanceants() {
  ++antscounter;
  const Pattern p = antsphase(antscounter & 7);
  std::copy(std::begin(p.pat), std::end(p.pat), mainglobals.antspattern);
}

void frameants(const Rect& r) {
  if (EmptyRect(&r)) return;
  PenNormal();
  Pattern p{};
  std::copy(std::begin(mainglobals.antspattern), std::end(mainglobals.antspattern), p.pat);
  PenPat(&p);
  PenMode(patXor);
  FrameRect(&r);
  PenNormal();
}
