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

}  // namespace

void advanceants() {
  ++antscounter;
  // The low three bits choose the phase, so count 9 gives phase 1. The 16-bit counter wraps at a
  // multiple of 8, which keeps the sequence unbroken.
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
  // Keeps the exclusive-or mode and the pattern from leaking into later drawing in this port.
  PenNormal();
}
