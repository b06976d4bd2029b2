// Shaping a movie with a clip region: the region placed on the movie's box, cut to the window.
#include "media/movies/movieclip.h"

#include <vector>

#include "media/movies/movietable.h"

// Fits a clip shape to a movie's box. setmovieclip takes the shape out of the options, places it
// on the target and hands the handle to the record; mapregion stretches a region between two
// rectangles and also serves a clip whose movie changes its box. Both change the region in place.
void mapregion(RgnHandle region, const Rect& from, const Rect& to) {
  const int fw = from.right - from.left, fh = from.bottom - from.top;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) {
    SetEmptyRgn(region);
    return;
  }
  if (IsRegionRectangular(region)) {
    RectRgn(region, &to);
    return;
  }
  // Each pixel of the target takes the region's value at the point it comes from.
  const int rowbytes = ((tw + 15) / 16) * 2;
  std::vector<UInt8> bits(std::size_t(rowbytes) * std::size_t(th), 0);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      // Sampling runs from target back to source, so enlarging leaves no gaps: from width 10 to
      // width 20, x = 5 reads source column 2.
      const Point source{SInt16(from.top + y * fh / th), SInt16(from.left + x * fw / tw)};
      if (PtInRgn(source, region)) bits[std::size_t(y * rowbytes + x / 8)] |= UInt8(0x80 >> (x % 8));
    }
  BitMap map{};
  map.baseAddr = reinterpret_cast<Ptr>(bits.data());
  map.rowBytes = SInt16(rowbytes);
  map.bounds = to;
  if (BitMapToRegion(region, &map) != noErr) SetEmptyRgn(region);
}

void setmovieclip(moov& record, clipoptions& options) {
  // The old clip is disposed before the new shape is looked at, so options.region must not be the
  // record's own clip.
  if (record.clip != nullptr) DisposeRgn(record.clip);
  record.clip = nullptr;
  RgnHandle region = options.region;
  options.region = nullptr;
  if (region == nullptr) return;
  Rect bounds{};
  GetRegionBounds(region, &bounds);
  const Rect& target = options.target;
  if (options.scale) {
    mapregion(region, bounds, target);
  } else if (options.centreat) {
    // The shift is the wanted centre less the centre of the shape's bounds.
    OffsetRgn(region, SInt16(target.left + options.centre.h - ((bounds.left + bounds.right) >> 1)),
              SInt16(target.top + options.centre.v - ((bounds.top + bounds.bottom) >> 1)));
  } else {
    OffsetRgn(region, SInt16(((target.left + target.right) >> 1) - ((bounds.left + bounds.right) >> 1)),
              SInt16(((target.top + target.bottom) >> 1) - ((bounds.top + bounds.bottom) >> 1)));
  }
  record.clip = region;
}
