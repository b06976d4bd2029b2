// Shapes of the classic buttons: shadow, fill, frame or editing outline, then the name.
#include "render/renderers/classicbuttons.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "render/renderers/pens.h"
#include "render/renderers/spotpolygon.h"
#include "render/spotfields.h"

namespace {

// Draws a classic button from back to front through one shared sequence, drawshape, which receives
// the rectangle or polygon as two function pointers: paint fills the shape moved by an offset,
// frame strokes it in place. A shadow appears only together with a fill, and the gray outline only
// when fill and pen are both off, in modes 1 and 4. The name comes last and so lies on top. A null
// spot draws nothing.
struct buttonshape {
  void (*paint)(const spot&, SInt16 dh, SInt16 dv);
  void (*frame)(const spot&);
};

void paintrect(const spot& s, SInt16 dh, SInt16 dv) {
  Rect r = s.rect;
  OffsetRect(&r, dh, dv);
  PaintRect(&r);
}
void framerect(const spot& s) { FrameRect(&s.rect); }

void paintpoly(const spot& s, SInt16 dh, SInt16 dv) {
  PolyHandle poly = spotpolygon(s);
  if (!poly) return;
  if (dh == 0 && dv == 0) return PaintPoly(poly);
  // HandToHand replaces the handle with one to a duplicate, so OffsetPoly moves the duplicate's
  // points and the polygon used for the fill and frame keeps its place.
  Handle copy = reinterpret_cast<Handle>(poly);
  if (HandToHand(&copy) != noErr) return;  // a shadow that cannot be copied is left out
  OffsetPoly(reinterpret_cast<PolyHandle>(copy), dh, dv);
  PaintPoly(reinterpret_cast<PolyHandle>(copy));
  DisposeHandle(copy);
}
void framepoly(const spot& s) {
  if (PolyHandle poly = spotpolygon(s)) FramePoly(poly);
}

void drawshape(spot* s, SInt16 mode, const buttonshape& shape) {
  if (showfill(*s)) {
    if (s->shadowoffset != 0) {
      shadowpat(ink(*s));
      shape.paint(*s, s->shadowoffset, s->shadowoffset);
      PenNormal();
    }
    PenPat(&fillpat(*s));
    setspotforeback(*s, colourkind::fill, fillfore(*s), fillback(*s));
    shape.paint(*s, 0, 0);
  }
  if (showpen(*s)) {
    PenPat(&penpat(*s));
    PenSize(s->penwidth, s->penheight);
    setspotforeback(*s, colourkind::pen, penfore(*s), penback(*s));
    shape.frame(*s);
  }
  if (!showfill(*s) && !showpen(*s) && (mode == 1 || mode == 4)) {
    PenPat(&kgrayoutline);
    shape.frame(*s);
  }
  buttoname(s);
}

}  // namespace

void LowDrawRectBtn(spot* s, SInt16 mode, SInt16) {
  if (s) drawshape(s, mode, {paintrect, framerect});
}

void LowDrawPolygonBtn(spot* s, SInt16 mode, SInt16) {
  if (s) drawshape(s, mode, {paintpoly, framepoly});
}
