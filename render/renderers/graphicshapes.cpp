// Ovals, arcs, polygons and text graphics. A framed shape fills only inside its frame (except
// polygons and text graphics, which fill whole), so arithmetic inks never touch a pixel twice.
#include "render/renderers/graphicshapes.h"

#include "fields/fieldroutes.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "render/pictures/picturedraw.h"
#include "render/renderers/pens.h"
#include "render/renderers/recordtext.h"
#include "render/renderers/spotpolygon.h"
#include "render/spotfields.h"
#include "store/fieldtext.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Draws a graphic as fill, picture, then frame or editing outline, in the one order set by
// drawshape; each shape supplies three functions for it. The fill function is told whether a frame
// will follow, so that ovals and arcs can leave room for it. Text graphics go through the same
// steps, and LowDrawTextGrc then draws their text on top from a record made and disposed of within
// the call.
struct shapeops {
  void (*fill)(const spot&, bool framed);
  void (*frame)(const spot&);
  void (*outline)(const spot&);
};

// A rectangle from 0 to 20 with a pen of 3 becomes 3 to 17. A pen of 12 leaves nothing inside,
// which is why the oval and arc fills test for an empty result before painting.
Rect insetbypen(const Rect& r, const spot& s) {
  Rect inside = r;
  InsetRect(&inside, s.penwidth, s.penheight);
  return inside;
}
bool empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void filloval(const spot& s, bool framed) {
  const Rect r = framed ? insetbypen(s.rect, s) : s.rect;
  if (!empty(r)) PaintOval(&r);
}
void frameoval(const spot& s) { FrameOval(&s.rect); }

void fillarc(const spot& s, bool framed) {
  const Rect r = framed ? insetbypen(arcrect(s), s) : arcrect(s);
  if (!empty(r)) PaintArc(&r, startangle(s), arcangle(s));
}
void framearc(const spot& s) {
  const Rect r = arcrect(s);
  FrameArc(&r, startangle(s), arcangle(s));
}

void fillpoly(const spot& s, bool) {
  if (PolyHandle poly = spotpolygon(s)) PaintPoly(poly);
}
void framepoly(const spot& s) {
  if (PolyHandle poly = spotpolygon(s)) FramePoly(poly);
}

void filltext(const spot& s, bool) { PaintRect(&s.rect); }
void frametext(const spot& s) { FrameRect(&s.rect); }
void outlinetext(const spot& s) {
  // Used only when no frame is drawn; it runs one pixel outside the rectangle, where frametext
  // stays on its edge.
  Rect r = s.rect;
  InsetRect(&r, -1, -1);
  FrameRect(&r);
}

// Steps 1-4 of every graphic renderer.
void drawshape(spot* s, SInt16 mode, SInt16 depth, const shapeops& ops) {
  if (showfill(*s)) {
    if (themefill(*s)) {
      NormalizeThemeDrawingState();
      SetThemePen(themefill(*s), depth, true);
    } else {
      penmode(ink(*s));
      PenPat(&fillpat(*s));
      setspotforeback(*s, colourkind::fill, fillfore(*s), fillback(*s));
    }
    ops.fill(*s, showpen(*s));
    // Mode 3 matches neither 0 nor 4 below, so a filled shape without a frame gets no editing
    // outline.
    mode = 3;
  }
  DrawPictureInfo(s);
  if (showpen(*s)) {
    if (themepen(*s)) {
      NormalizeThemeDrawingState();
      SetThemePen(themepen(*s), depth, true);
    } else {
      penmode(ink(*s));
      PenPat(&penpat(*s));
      setspotforeback(*s, colourkind::pen, penfore(*s), penback(*s));
    }
    PenSize(s->penwidth, s->penheight);
    ops.frame(*s);
  } else if (mode == 0 || mode == 4) {
    PenPat(&kgrayoutline);
    ops.outline(*s);
  }
}

}  // namespace

void LowDrawOvalGrc(spot* s, SInt16 mode, SInt16 depth) {
  if (s) drawshape(s, mode, depth, {filloval, frameoval, frameoval});
}

void LowDrawArcGrc(spot* s, SInt16 mode, SInt16 depth) {
  if (s) drawshape(s, mode, depth, {fillarc, framearc, framearc});
}

void LowDrawPolygonGrc(spot* s, SInt16 mode, SInt16 depth) {
  if (s) drawshape(s, mode, depth, {fillpoly, framepoly, framepoly});
}

void LowDrawTextGrc(spot* s, SInt16 mode, SInt16 depth) {
  if (!s) return;
  drawshape(s, mode, depth, {filltext, frametext, outlinetext});
  // The text box starts inside the frame: with a pen of 2, a rectangle from 10 to 90 gives text
  // from 12 to 88.
  const Rect r = showpen(*s) ? insetbypen(s->rect, *s) : s->rect;
  PenNormal();
  setspotforeback(*s, colourkind::text, 255, 0);
  if (!fieldhooks.westupidtext || !s->data) return;
  LongRect box;
  TXRectToLongRect(&r, &box);
  // The same box serves as text area and view, and the 0 turns scrolling off, so text that does
  // not fit is cut at the box.
  TXHandle rec = fieldhooks.westupidtext(&box, &box, s->data, &s->userprops, (s->flags & spotflagnowrap) != 0, 0,
                                         fieldisreadonly(s), fieldismonostyle(s));
  if (!rec) return;
  if (fieldhooks.weopentextcom) fieldhooks.weopentextcom(rec);
  // Redraw is let through only around this one drawing and is inhibited again before the record is
  // disposed of.
  TXFeatureFlag(featureInhibitRedraw, 0, rec);
  drawrecordtext(rec);
  TXFeatureFlag(featureInhibitRedraw, 1, rec);
  TXDispose(rec);
}
