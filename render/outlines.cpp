// Object outline regions by style, and the wedge of an arc.
#include "render/outlines.h"

#include <cstddef>
#include <vector>

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "render/spotgeometry.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/geometry.h"

namespace {

// Turns an object's style code into a QuickDraw region the caller must dispose. spotorgn checks a
// descriptor and copies its record, and getrgnfromspot picks the shape: plain rectangle, recorded
// framing call, traced polygon or arcwedge. Arcs start from the full oval and lose everything
// outside the slice.
enum : SInt16 {
  stylerectangle = 100, styleroundrect = 101, styleoval = 102, styleline = 103, stylepolygon = 104,
  stylebitmap = 105, styletext = 106, stylearc = 107, stylegroup = 108,
  stylebutton = 200, styleroundbutton = 201, stylepolybutton = 202, styleroundedbutton = 207,
  stylefieldfirst = 300, stylefieldlast = 303,
};

// Codes 208 and 227 lie in the gaps between these ranges and match no other shape, so they end
// with the empty region.
bool rectangular(SInt16 style) {
  switch (style) {
    case stylerectangle: case styleline: case stylebitmap: case styletext: case stylegroup: case stylebutton:
      return true;
    default:
      return (style >= 203 && style <= 206) || (style >= 209 && style <= 226) || (style >= 228 && style <= 230) ||
             (style >= stylefieldfirst && style <= stylefieldlast);
  }
}

// The arc's full oval, kept in the spot's words at 74.
Rect arcoval(const spot& s) {
  // One long holds two coordinates: bottom in the high half, right in the low half.
  return Rect{s.word74, s.word76, SInt16(s.word78 >> 16), SInt16(s.word78 & 0xFFFF)};
}

// Between OpenRgn and CloseRgn the framing call draws nothing; its outline becomes the region.
RgnHandle recorded(void (*shape)(const Rect*), const Rect& r) {
  RgnHandle region = NewRgn();
  OpenRgn();
  shape(&r);
  CloseRgn(region);
  return region;
}

// The second remainder handles negative angles: -90 gives -90, then 270.
SInt32 normalised(SInt32 angle) { return ((angle % 360) + 360) % 360; }

// Corners of the oval's rectangle by quadrant: top right, bottom right, bottom left, top left.
Point corner(const Rect& r, SInt32 quadrant) {
  switch (quadrant) {
    case 0: return Point{r.top, r.right};
    case 1: return Point{r.bottom, r.right};
    case 2: return Point{r.bottom, r.left};
    default: return Point{r.top, r.left};
  }
}

}  // namespace

RgnHandle arcwedge(const Rect& oval, SInt32 start, SInt32 arc) {
  RgnHandle wedge = recorded(FrameOval, oval);
  if (arc >= 360) return wedge;
  const SInt32 s = normalised(start), a = normalised(arc);
  // Full turns have returned already, so this is an arc of 0 or a negative whole turn.
  if (a == 0) {
    SetEmptyRgn(wedge);
    return wedge;
  }
  const SInt32 e = (s + a) % 360;
  Point p0, p1;
  arcpoint(&oval, SInt16(s), &p0);
  arcpoint(&oval, SInt16(e), &p1);
  const Point centre{SInt16(oval.top + (oval.bottom - oval.top) / 2), SInt16(oval.left + (oval.right - oval.left) / 2)};
  // The polygon covers the rectangle outside the wedge; its corners step counter-clockwise from
  // the start quadrant to the end quadrant.
  std::vector<Point> points{p1, centre, p0};
  const SInt32 qs = s / 90, qe = e / 90;
  // From 10 to 40 degrees both ends lie in quadrant 0, so the path takes all four corners and
  // returns to the first (4 steps). From 40 round to 10 only the one corner lies outside (0
  // steps). Quadrant 0 to 1 takes 3 steps: corners 0, 3, 2, 1.
  const SInt32 steps = qs == qe ? (s <= e ? 4 : 0) : (qs - qe + 4) % 4;
  for (SInt32 i = 0; i <= steps; ++i) points.push_back(corner(oval, (qs - i + 4) % 4));
  PolyHandle outside = OpenPoly();
  MoveTo(points[0].h, points[0].v);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].h, points[i].v);
  LineTo(points[0].h, points[0].v);
  ClosePoly();
  // Without a cut region the whole oval is returned.
  if (RgnHandle cut = polytorgn(outside)) {
    DiffRgn(wedge, cut, wedge);
    DisposeRgn(cut);
  }
  KillPoly(outside);
  return wedge;
}

short getrgnfromspot(spot* s, RgnHandle* region) {
  const SInt16 style = s->type;
  if (rectangular(style)) {
    *region = NewRgn();
    RectRgn(*region, &s->rect);
  } else if (style == styleroundrect || style == styleroundbutton) {
    // A round rectangle keeps its corner width and height in the text fields; the button's corners
    // are fixed at 4.
    const SInt16 width = style == styleroundrect ? s->textfont : 4, height = style == styleroundrect ? s->textsize : 4;
    *region = NewRgn();
    OpenRgn();
    FrameRoundRect(&s->rect, width, height);
    CloseRgn(*region);
  } else if (style == styleoval || style == styleroundedbutton) {
    *region = recorded(FrameOval, s->rect);
  } else if (style == stylepolygon || style == stylepolybutton) {
    RgnHandle traced = s->data != nullptr ? polytorgn(reinterpret_cast<PolyHandle>(s->data)) : nullptr;
    *region = traced != nullptr ? traced : NewRgn();
  } else if (style == stylearc) {
    *region = arcwedge(arcoval(*s), s->textfont, s->textsize);
  } else {
    *region = NewRgn();
  }
  return 0;
}

short spotorgn(const objread* descriptor, RgnHandle* region) {
  // The whole record must fit: index 2 needs room for three spots.
  if (descriptor == nullptr || descriptor->kind != refspot || descriptor->spotlist == nullptr ||
      *descriptor->spotlist == nullptr || descriptor->spotindex < 0 ||
      Size(descriptor->spotindex + 1) * Size(sizeof(spot)) > GetHandleSize(descriptor->spotlist))
    return 11;
  // Copied because the region calls allocate and may move the unlocked spot list.
  spot copy = reinterpret_cast<const spot*>(*descriptor->spotlist)[descriptor->spotindex];
  return getrgnfromspot(&copy, region);
}
