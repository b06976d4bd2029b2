// Shared pieces of classic button labels.
#include "render/renderers/buttonparts.h"

#include <algorithm>

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/draw/text.h"
#include "render/offscreen.h"
#include "render/spotfields.h"
#include "shell/currentwindow.h"

// One shallow depth is enough: a 32-bit screen with a 1-bit offscreen world counts as shallow.
bool shallowdrawing() { return getdepth() <= 7 || GetOffScreenDepth() <= 7; }

void poparrow(SInt16 v, SInt16 h, SInt16 width, SInt16 depth) {
  // Until ClosePoly the lines are recorded, not drawn; PaintPoly then fills the triangle.
  PolyHandle arrow = OpenPoly();
  MoveTo(h, v);
  LineTo(SInt16(h + width), v);
  LineTo(SInt16(h + width / 2), SInt16(v + depth));
  LineTo(h, v);
  ClosePoly();
  PaintPoly(arrow);
  KillPoly(arrow);
}

void iconpoparrow(const spot& s) {
  if (s.type != stylerectbutton || !(s.flags & spotflagpoparrow)) return;
  const SInt16 v = std::max<SInt16>(SInt16(s.rect.bottom - 12), s.rect.top);
  SInt16 h = std::max<SInt16>(SInt16(s.rect.right - 28), s.rect.left);
  // With edges at 0 and 100 and a space of 4, h is 72, then the larger of 76 and 84: the arrow
  // ends at 96.
  h = std::max<SInt16>(SInt16(h + CharWidth(' ')), SInt16(s.rect.right - 16));
  poparrow(v, h, 12, 6);
}

void grayname(const Rect& box) {
  Pattern gray;
  PenPat(GetQDGlobalsGray(&gray));
  // patBic clears the pixels where the pattern is black and leaves the rest.
  PenMode(patBic);
  PaintRect(&box);
  PenNormal();
}
