// Fuzz entry of hit tests and drawn rectangles: any bytes unpacked as a spot list, then every
// spot's drawn rectangle, the list's bounds and hit tests at points from the input. The bounds of
// all spots hold every spot's drawn rectangle; a hit lies within the spot's rectangle outset by
// the hit margin.
//
// Input: a byte of point count n, n points (v then h, big-endian words), then the packed list.
#include <vector>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "render/hittest.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool emptyrect(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

bool contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

int fuzzhittest(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  std::vector<Point> points(in.byte());
  for (Point& p : points) p = Point{SInt16(in.word()), SInt16(in.word())};
  handlebalance balance;
  Handle spots = handleof(in.rest());
  if (unpackspot(spots) != noErr) {
    DisposeHandle(spots);
    return 0;
  }
  mainglobals.current.tool = toolbrowse;
  Rect bounds{};
  calcbounds(spots, &bounds, boundsall);
  for (SInt16 i = 0; i < countof<spot>(spots); ++i) {
    Rect drawn{};
    calcspot(spots, i, &drawn);
    fuzzcheck(emptyrect(drawn) || contains(bounds, drawn));
    Rect margin = recordsof<spot>(spots)[i].rect;
    InsetRect(&margin, SInt16(-kHitOutset), SInt16(-kHitOutset));
    for (Point p : points)
      if (ptinspot(spots, i, p)) fuzzcheck(PtInRect(p, &margin));
  }
  dumpspot(spots);
  return 0;
}
