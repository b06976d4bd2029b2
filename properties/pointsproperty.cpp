// Points of lines and polygons.
#include "properties/pointsproperty.h"

#include <algorithm>

#include "commands/pointlist.h"
#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"

namespace {

constexpr short kErrNotASpot = 11;
constexpr short kErrNotAShape = 80;
constexpr short kErrNoMemory = 37;
// More points would pass the polygon's 16-bit byte size.
constexpr long kMostLines = 8189;

// The two styles whose points are stored as a polygon; setpoints treats them alike.
bool polygonal(SInt16 style) { return style == stylepolygon || style == stylepolygonbutton; }

// The new end points of a line.
short readline(hier* context, atom* at, const char* source, Handle variables, Rect* ends) {
  long used = 0;
  // The four numbers stand for two end points, not for an area; setline works out the enclosing
  // rectangle later.
  if (const short err = getrect(context, at, source, variables, &used, ends)) return err;
  return statementends(at[used].token) ? 0 : kErrWordsLeft;
}

// A polygon traced through the points in order; null when memory is short.
PolyHandle tracepolygon(Handle points) {
  const long count = long(GetHandleSize(points) / Size(sizeof(Point)));
  const Point* p = reinterpret_cast<const Point*>(*points);
  PolyHandle poly = OpenPoly();
  if (poly == nullptr) return nullptr;
  MoveTo(p[0].h, p[0].v);
  // A single point gets a line to itself, since the loop below adds none for it.
  if (count == 1) LineTo(p[0].h, p[0].v);
  // The first point is the start, so at most 8190 points are kept: of 9000 the last 810 are
  // dropped without an error.
  for (long i = 1; i < count && i <= kMostLines; ++i) LineTo(p[i].h, p[i].v);
  ClosePoly();
  return poly;
}

short readpolygon(hier* context, atom* at, const char* source, Handle variables, PolyHandle* poly) {
  long used = 0;
  Handle points = nullptr;
  if (const short err = getloclist(context, at, source, variables, &used, &points)) return err;
  short err = statementends(at[used].token) ? 0 : kErrWordsLeft;
  // Traced only when nothing follows the points, so *poly stays null after leftover words. The
  // point list is disposed either way.
  if (err == 0 && (*poly = tracepolygon(points)) == nullptr) err = kErrNoMemory;
  DisposeHandle(points);
  return err;
}

// The ends must be stored first, because linestart and lineend read them back from the spot. Ends
// at (10,50) and (40,20) give a rectangle from 10,20 to 40,50.
void setline(spot& s, const Rect& ends) {
  setarcrect(s, ends);
  Pt2Rect(linestart(s), lineend(s), &s.rect);
}

// Takes over the polygon: it becomes the spot's data, and the one it replaces is disposed after
// the swap.
void setpolygon(spot& s, PolyHandle poly) {
  s.rect = (*poly)->polyBBox;
  Handle shape = reinterpret_cast<Handle>(poly);
  if (s.data == nullptr) {
    s.data = shape;
    return;
  }
  swaphandle(s.data, shape);
  DisposeHandle(shape);
}

}  // namespace

short setpoints(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  const bool isspot = d.kind == refspot;
  const SInt16 style = isspot ? namedspot(d).type : 0;
  // Released before the points are read: this first opening only finds the style, which decides
  // how the value is parsed.
  writeobj(&d);
  if (!isspot) return kErrNotASpot;
  if (style != styleline && !polygonal(style)) return kErrNotAShape;
  Rect ends{};
  PolyHandle poly = nullptr;
  short err = style == styleline ? readline(context, atoms + used, source, variables, &ends)
                                 : readpolygon(context, atoms + used, source, variables, &poly);
  if (err == 0) err = dofront(context, atoms, source, variables, &used, &d, 1);
  // The object is checked again because it was not held while the value was evaluated. If its kind
  // or style now differs, nothing is set and no error results.
  if (err == 0 && d.kind == refspot && namedspot(d).type == style) {
    spot& s = namedspot(d);
    Rect before{}, after{};
    calcspot(d.spotlist, d.spotindex, &before);
    if (style == styleline) {
      setline(s, ends);
    } else {
      setpolygon(s, poly);
      // The spot owns the polygon now; clearing the pointer keeps KillPoly below from freeing it.
      poly = nullptr;
    }
    spotchanged(d);
    wind open{};
    if (spotonscreen(d, &open)) {
      calcspot(d.spotlist, d.spotindex, &after);
      redrawunion(&open, before, after);
    }
  }
  // Still set only when the polygon was not handed over, as when the second opening failed.
  if (poly != nullptr) KillPoly(poly);
  writeobj(&d);
  return err;
}
