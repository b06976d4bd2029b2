// Click-through of picture objects: whether a click falls on a see-through part of the cached
// picture (transparent or alpha pixels, or outside the distortion quadrilateral).
#include "render/hittest.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/draw/mapping.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/shapes.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "render/spotfields.h"

namespace {

enum : SInt16 { inktransparent = 36, inkalpha = 256, inkalphawhite = 257, inkalphablack = 258 };

bool testspixels(SInt16 mode) {
  return mode == inktransparent || mode == inkalpha || mode == inkalphawhite || mode == inkalphablack;
}

bool inrect(const Rect& r, double h, double v) { return h >= r.left && h < r.right && v >= r.top && v < r.bottom; }

Rect atorigin(Rect r) {
  OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
  return r;
}

// The frame of the cached image: a bits entry's pixel map, else the picture's own frame.
Rect cachedframe(const pictbuffer& entry) {
  if (entry.kind == pictkindbits && entry.buffer.pixMap) return (**entry.buffer.pixMap).bounds;
  return entry.bounds;
}

// The quadrilateral as a polygon in object-relative coordinates.
bool inquad(const Point quad[4], const Rect& cached, const Rect& object, Point relative) {
  Point corners[4];
  std::copy(quad, quad + 4, corners);
  const Rect from = atorigin(cached), to = atorigin(object);
  if (!EqualRect(&from, &to))
    for (Point& p : corners) MapPt(&p, &from, &to);
  RgnHandle region = NewRgn();
  if (region == nullptr) return true;  // no region to test against: the click hits
  WriteRegionData(region, PolygonArea(corners, 4));
  const bool inside = PtInRgn(relative, region);
  DisposeRgn(region);
  return inside;
}

// The point through the inverse of a projective matrix (row vectors); false when singular.
bool throughinverse(const MatrixRecord& m, double x, double y, double* outx, double* outy) {
  double d[3][3];
  MatrixToDoubles(m, d);
  double inv[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      inv[r][c] = d[r1][c1] * d[r2][c2] - d[r1][c2] * d[r2][c1];
    }
  const double det = d[0][0] * inv[0][0] + d[0][1] * inv[1][0] + d[0][2] * inv[2][0];
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  const double w = x * inv[0][2] + y * inv[1][2] + inv[2][2];
  if (std::fabs(w) < 1e-12) return false;
  *outx = (x * inv[0][0] + y * inv[1][0] + inv[2][0]) / w;
  *outy = (x * inv[0][1] + y * inv[1][1] + inv[2][1]) / w;
  return std::isfinite(*outx) && std::isfinite(*outy);
}

// The transparent ink passes where the pixel has the operation colour exactly.
bool transparentpixel(const pictbuffer& entry, Handle alts, double h, double v) {
  if (entry.kind != pictkindbits || !entry.buffer.pixMap) return false;
  const PixelView view = ViewOf(*entry.buffer.pixMap);
  if (view.base == nullptr || !inrect(view.bounds, h, v)) return false;
  const RGBColor colour = RGBFromPixel(view, ReadPixel(view, int(h), int(v)));
  RGBColor op;
  GetOpColor(alts, &op);
  return colour.red == op.red && colour.green == op.green && colour.blue == op.blue;
}

// The alpha inks pass where a 32-bit pixel's alpha is at most the threshold.
bool alphapixel(const pictbuffer& entry, SInt16 threshold, double h, double v) {
  if (entry.kind != pictkindbits || !entry.buffer.pixMap) return false;
  const PixelView view = ViewOf(*entry.buffer.pixMap);
  if (view.base == nullptr || view.depth != 32 || !inrect(entry.buffer.rect, h, v) ||
      !inrect(view.bounds, h, v))
    return false;
  const int row = int(v) - view.bounds.top, column = int(h) - view.bounds.left;
  const UInt8 alpha = view.base[Size(row) * view.rowBytes + Size(column) * 4];
  return alpha <= threshold;
}

}  // namespace

SInt16 passclickthruspot(spot* s, Point pt) {
  if (s == nullptr || s->spotclass != classgraphic || s->alts == nullptr) return 0;
  Rect frame = s->rect;
  if (showpen(*s)) InsetRect(&frame, s->penwidth, s->penheight);
  if (!PtInRect(pt, &frame)) return showpen(*s) ? 0 : 1;  // a click on the frame hits
  Handle alts = s->alts;
  if (GetDontCacheMode(alts) != 0 || GetClickThrough(alts) == 0) return 0;
  Point quad[4];
  GetQuad(alts, quad);
  const bool hasquad = std::any_of(quad, quad + 4, [](Point p) { return p.h != 0 || p.v != 0; });
  const SInt16 mode = ink(*s);
  if (!testspixels(mode) && !hasquad) return 0;
  const Point relative{SInt16(pt.v - s->rect.top), SInt16(pt.h - s->rect.left)};
  pictbuffer entry;
  if (!getcachepicture(s, &entry)) return 0;
  if (hasquad) {
    if (!inquad(quad, cachedframe(entry), s->rect, relative)) return 1;
    if (!testspixels(mode)) return 0;
  }
  const SInt16 threshold = GetClickThroughThreshold(alts);
  double h = pt.h, v = pt.v;
  if (hasquad) {
    MatrixRecord matrix;
    if (!GetPictMatrix(alts, &matrix) || !throughinverse(matrix, pt.h, pt.v, &h, &v)) return 0;
  } else {
    Rect dest, source;
    calcdestrect(s, &dest);
    GetSourceRect(alts, &source);
    OffsetRect(&source, s->rect.left, s->rect.top);
    Point mapped = pt;
    if (!EqualRect(&dest, &source)) MapPt(&mapped, &dest, &source);
    h = mapped.h - s->rect.left;
    v = mapped.v - s->rect.top;
  }
  if (mode == inktransparent) return transparentpixel(entry, alts, h, v) ? 1 : 0;
  return alphapixel(entry, threshold, h, v) ? 1 : 0;
}
