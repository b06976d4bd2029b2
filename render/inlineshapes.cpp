// Rectangle, round-rectangle, line and group graphics.
#include "render/inlineshapes.h"

#include <algorithm>

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "render/objectpasses.h"
#include "render/outlinepattern.h"
#include "render/pictures/picturedraw.h"
#include "render/renderers/drawspot.h"
#include "render/renderers/pens.h"
#include "render/renderers/worldcopy.h"
#include "render/spotfields.h"
#include "shell/globals.h"

namespace {

enum : SInt16 { commentbegingroup = 130, commentgroupstart = 140, commentgroupend = 141, commentendgroup = 131 };

// The modes in which an object without a pen still gets a thin outline.
bool outlined(SInt16 mode) { return mode == drawmodegraphics || mode == drawmodeall; }

// Entry index of the current colour table as fore or back colour; nothing for a missing entry.
void tablecolour(UInt8 index, void (*set)(const RGBColor*)) {
  // ctSize is the number of entries less one, so an index equal to it is still valid: a table of
  // 256 has 255 here. When nothing is set, the port keeps its colour.
  const CTabHandle table = mainglobals.currentclut;
  if (table == nullptr || *table == nullptr || index > (**table).ctSize) return;
  set(&(**table).ctTable[index].rgb);
}

void usepattern(const std::array<UInt8, 8>& bytes) {
  Pattern p;
  std::copy(bytes.begin(), bytes.end(), p.pat);
  PenPat(&p);
}

// The pen of a shown frame or line: the theme pen's brush, or ink, pattern and colours.
void setpen(const spot& s, SInt16 depth) {
  // A theme brush takes the place of ink, pattern and colours, but the object's pen size holds in
  // both cases.
  if (themepen(s) == 0) {
    penmode(ink(s));
    usepattern(s.penpattern);
    PenSize(s.penwidth, s.penheight);
    pencolours(s);
  } else {
    // This resets the port's pen, so the brush and the size have to be set after it.
    NormalizeThemeDrawingState();
    SetThemePen(themepen(s), depth, true);
    PenSize(s.penwidth, s.penheight);
  }
}

// PenNormal also brings the size back to 1 by 1, whatever pen was used before.
void outlinepen() {
  PenNormal();
  PenPat(&kOutlinePattern);
}

void shape(bool round, const Rect& r, SInt16 width, SInt16 height, void (*plain)(const Rect*),
           void (*rounded)(const Rect*, SInt16, SInt16)) {
  // One rounded measure is enough for the rounded call; with both at 0 the plain rectangle is
  // drawn.
  if (round && (width > 0 || height > 0))
    rounded(&r, width, height);
  else
    plain(&r);
}

}  // namespace

// Dimming goes before the colour table and does not depend on colour drawing. With neither, the
// port's colours stay as they are.
void objectcolours(const spot& s, UInt8 fore, UInt8 back, void (*dimmed)(UInt8, UInt8)) {
  if (s.flags & spotflagautodim) {
    dimmed(fore, back);
  } else if (mainglobals.colourdrawing) {
    tablecolour(fore, RGBForeColor);
    tablecolour(back, RGBBackColor);
  }
}

void pencolours(const spot& s) { objectcolours(s, penfore(s), penback(s), setpenforeback); }
void fillcolours(const spot& s) { objectcolours(s, fillfore(s), fillback(s), setfillforeback); }

void drawrectgraphic(spot* s, SInt16 mode, SInt16 depth) {
  const bool round = s->type == styleroundrect;
  const SInt16 cornerwidth = round ? roundwidth(*s) : 0, cornerheight = round ? roundheight(*s) : 0;
  if (showfill(*s)) {
    if (themefill(*s) == 0) {
      penmode(ink(*s));
      usepattern(s->fillpattern);
      fillcolours(*s);
    } else {
      NormalizeThemeDrawingState();
      SetThemePen(themefill(*s), depth, true);
    }
    Rect inside = s->rect;
    SInt16 width = cornerwidth, height = cornerheight;
    if (showpen(*s)) {
      // The fill keeps clear of the frame, and its corners shrink by the pen on both sides: a
      // corner of 20 with a pen of 3 leaves 14, and with a pen of 12 it stops at 0.
      InsetRect(&inside, s->penwidth, s->penheight);
      width = SInt16(std::max(0, cornerwidth - 2 * s->penwidth));
      height = SInt16(std::max(0, cornerheight - 2 * s->penheight));
    }
    // A pen thick enough to cover the whole rectangle leaves no inside to paint.
    if (!EmptyRect(&inside)) shape(round, inside, width, height, PaintRect, PaintRoundRect);
    // A filled object can be seen without help, so the outline for penless objects is dropped by
    // treating the mode as browse.
    mode = drawmodebrowse;
  }
  // Drawn between the two, so the picture covers the fill and the frame lies over the picture.
  DrawPictureInfo(s);
  if (showpen(*s)) {
    setpen(*s, depth);
    shape(round, s->rect, cornerwidth, cornerheight, FrameRect, FrameRoundRect);
  } else if (outlined(mode)) {
    outlinepen();
    shape(round, s->rect, cornerwidth, cornerheight, FrameRect, FrameRoundRect);
  }
}

void drawlinegraphic(spot* s, SInt16 mode, SInt16 depth) {
  // Without a pen the line shows only in the outlined modes; in others the method leaves before
  // drawing.
  if (showpen(*s))
    setpen(*s, depth);
  else if (outlined(mode))
    outlinepen();
  else
    return;
  const Point from = linestart(*s), to = lineend(*s);
  MoveTo(from.h, from.v);
  LineTo(to.h, to.v);
}

void drawgroupgraphic(spot* s, SInt16, SInt16) {
  // Asked once and kept, so the closing comments are written exactly when the opening ones were.
  const bool bracketed = portrecords(CurrentPort());
  if (bracketed) {
    PicComment(commentbegingroup, 0, nullptr);
    PicComment(commentgroupstart, 0, nullptr);
  }
  mainglobals.drawinggroup = 1;
  // A group without data draws no members, yet its comments still come in pairs.
  if (s->data != nullptr) drawspot(s->data);
  mainglobals.drawinggroup = 0;
  if (bracketed) {
    // Closed in reverse order, the inner pair 140 and 141 within the outer 130 and 131.
    PicComment(commentgroupend, 0, nullptr);
    PicComment(commentendgroup, 0, nullptr);
  }
}
