// The bucket: the pixels of exactly the clicked pixel's colour connected to it (through their
// four neighbours) take the fill pattern, its set bits in the fill foreground, its clear bits in
// the fill background. The mask world holds the area while it is filled.
#include "tools/painttools.h"

#include <algorithm>

#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/masks.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/renderers/paintgraphic.h"
#include "shell/globals.h"
#include "tools/paintlists.h"
#include "tools/paintopen.h"

namespace {

// The mask's set pixels take the current foreground colour in the image.
void orintoimage() {
  const globalrecord& g = mainglobals;
  CopyBits(GetPortBitMapForCopyBits(g.maskworld), GetPortBitMapForCopyBits(g.paintport), &g.paintrect, &g.paintrect,
           srcOr, nullptr);
}

}  // namespace

SInt32 dobucket(Handle spots, Point pt) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result) || !mainglobals.paint.filled) return result;
  globalrecord& g = mainglobals;
  g.paintchanged = 1;
  portup(g.paintport);
  const Rect& r = g.paintrect;
  SeedCFill(GetPortBitMapForCopyBits(g.paintport), GetPortBitMapForCopyBits(g.maskworld), &r, &r, pt.h, pt.v, nullptr,
            0);
  const RGBColor back = ColorOfIndex(g.paintclut, std::clamp<int>(g.paint.fillback, 0, 255));
  RGBForeColor(&back);
  orintoimage();
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(g.maskworld, nullptr);
  PenNormal();
  const Pattern pat = patternof(g.currentpatterns, g.paint.fillpat);
  PenPat(&pat);
  PenMode(notPatBic);
  PaintRect(&r);
  PenNormal();
  SetGWorld(saved, device);
  portup(g.paintport);
  fillcolorup();
  orintoimage();
  portup(g.paintport);
  if (g.paintwindow) SetPort(GetWindowPort(static_cast<WindowRef>(g.paintwindow)));
  drawbmap();
  return 0;
}
