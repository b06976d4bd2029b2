// The idle display of painting, each part when its due tick has come: the rectangle selection's
// marching frame, the lasso selection's pixels through moving stripes (both stepping every 8
// ticks), and the paint text with its blinking caret.
#include <algorithm>
#include <iterator>

#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/gui/caretstyle.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "tools/paintants.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"
#include "tools/painttextworld.h"

namespace {

constexpr UInt32 kAntsStep = 8;

// One due tick serves the ants, the stripes and the text; whichever part ran last has set it.
UInt32 nextdue = 0;
struct textlook {
  SInt16 size, font, style;
  bool operator==(const textlook&) const = default;
};
// The text settings of the last display, kept between calls to notice a change.
textlook lastlook{};

void showrectangleants() {
  const globalrecord& g = mainglobals;
  const Rect& r = g.selectionrect;
  {
    inworld in(g.scratchport);
    // Fresh pixels are copied into the scratch world before each frame, so the exclusive-or frame
    // never meets its predecessor, and the selection's own image stays unmarked.
    CopyBits(bitsof(g.selectionport), bitsof(g.scratchport), &r, &r, srcCopy, nullptr);
    frameants(r);
  }
  showfrom(g.scratchport, r);
}

void showlassostripes() {
  const globalrecord& g = mainglobals;
  const Rect& r = g.selectionrect;
  // Copies the raw bytes of the whole image, so the scratch image must hold at least
  // paintimagesize bytes.
  std::copy(*g.selectionimage, *g.selectionimage + g.paintimagesize, *g.scratchimage);
  {
    inworld in(g.scratchport);
    Pattern ants{};
    std::copy(std::begin(g.antspattern), std::end(g.antspattern), ants.pat);
    PenPat(&ants);
    // This mode keeps pixels under the pattern's set bits and clears those under its clear bits,
    // which cuts the stripes into the copy.
    PenMode(notPatBic);
    PaintRect(&r);
    PenNormal();
  }
  if (GrafPort* window = paintwindowup()) {
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    // Copying colours the pixels by the port's foreground and background; black on white leaves
    // them as they are.
    RGBForeColor(&black);
    RGBBackColor(&white);
    CopyMask(bitsof(g.scratchport), bitsof(g.maskworld), bitsof(window), &r, &r, &r);
    QDFlushPortBuffer(window, nullptr);
  }
}

void showpainttext(UInt32 now) {
  const paintsettings& p = mainglobals.paint;
  Rect text, caret;
  GrafPort* world = composetext(&text, &caret);
  // Returns without setting nextdue, so the next idle call tries again.
  if (!world) return;
  const textlook look{p.textsize, p.textfont, p.textstyle};
  // After a change of size, font or style the old text may reach beyond the new, so the whole
  // paint rectangle is shown to clear what is left of it.
  if (!(look == lastlook)) text = mainglobals.paintrect;
  lastlook = look;
  if (!EmptyRect(&text)) showfrom(world, text);
  if (!EmptyRect(&caret)) showfrom(world, caret);
  nextdue = now + GetCaretTime();
}

}  // namespace

void bmapidle() { bmapidleat(TickCount()); }

void bmapidleat(UInt32 now) {
  const globalrecord& g = mainglobals;
  // A call before the due tick costs only this test, so idling may call as often as it likes.
  if (g.paintindex < 0 || !g.paintport || now < nextdue) return;
  if (g.rectselecton) {
    showrectangleants();
    // Advancing after the display means the pattern shown is the one prepared by the previous
    // step.
    advanceants();
    nextdue = now + kAntsStep;
  }
  if (g.lassoon) {
    showlassostripes();
    advanceants();
    nextdue = now + kAntsStep;
  }
  // Not an alternative to the selections: with text on as well, showpainttext runs last and its
  // caret interval replaces the 8 ticks in nextdue.
  if (g.painttexton) showpainttext(now);
}
