// Polygons kept in spot data, checked against their handle before anyone draws them.
#include "render/renderers/spotpolygon.h"

#include "platform/gui/draw/record.h"
#include "store/objectrecords.h"

PolyHandle spotpolygon(const spot& s) {
  PolyHandle poly = reinterpret_cast<PolyHandle>(s.data);
  return poly && *poly && PolygonPointCount(poly) > 0 ? poly : nullptr;
}
