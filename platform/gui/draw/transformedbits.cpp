// Drawing a bitmap through a mapping matrix, with alpha, by way of QPainter.
#include "platform/gui/draw/transformedbits.h"

#include "platform/gui/draw/drawnotice.h"
#include "platform/gui/draw/paint.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/qimageconvert.h"
#include "platform/core/draw/region.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace {

// The source as a premultiplied image, weighed by the mode's idea of alpha.
QImage sourceImage(const BitMap* src, const Rect& part, SInt16 mode) {
  const PixelView view = ViewOf(src);
  const int width = part.right - part.left, height = part.bottom - part.top;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // IsPixMap is tested before the cast, since only a pixel map has a cmpCount to read. Without
  // alpha, a stays 255 and the colours pass through the general case below unchanged (r * 255 /
  // 255).
  const bool hasAlpha = mode >= graphicsModeStraightAlpha && view.depth == 32 && IsPixMap(src) &&
                        static_cast<const PixMap*>(src)->cmpCount == 4;
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int h = part.left + x, v = part.top + y;
      int a = 255, r, g, b;
      if (view.depth == 32) {
        UInt32 w;
        // Offsets count from the view's bounds, not from part, as h and v are in the source's own
        // coordinates. The memcpy reads the pixel whatever its alignment.
        std::memcpy(&w, view.base + long(v - view.bounds.top) * view.rowBytes + long(h - view.bounds.left) * 4, 4);
        if (hasAlpha) a = int(w >> 24);
        r = int((w >> 16) & 0xFF), g = int((w >> 8) & 0xFF), b = int(w & 0xFF);
      } else {
        // Other depths go through the 16-bit colour of the pixel, of which the high byte is kept.
        const RGBColor c = RGBFromPixel(view, ReadPixel(view, h, v));
        r = c.red >> 8, g = c.green >> 8, b = c.blue >> 8;
      }
      if (mode == graphicsModePreWhiteAlpha) {
        // A colour premultiplied over white holds c * a + (255 - a), so taking off 255 - a leaves
        // the part premultiplied over black: with a 128, a stored 227 becomes 100. Values below
        // the white share would go negative and stop at 0.
        r = std::max(0, r - (255 - a)), g = std::max(0, g - (255 - a)), b = std::max(0, b - (255 - a));
      } else if (mode == graphicsModePreBlackAlpha) {
        // Already in the image's format, but there no channel may exceed alpha, so with a 128 a
        // stored 200 is held to 128.
        r = std::min(r, a), g = std::min(g, a), b = std::min(b, a);
      } else {
        // Straight colours are multiplied here: 200 at alpha 128 gives 100.
        r = r * a / 255, g = g * a / 255, b = b * a / 255;
      }
      out[x] = qRgba(r, g, b, a);
    }
  }
  return image;
}

// Each pair in a band's xs is a run from its first edge up to, not including, its second. dh and
// dv shift the runs from local coordinates to the canvas's pixels.
QRegion toQRegion(const RegionData& area, int dh, int dv) {
  QRegion out;
  for (const RegionBand& band : area)
    for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
      out += QRect(band.xs[i] + dh, band.top + dv, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
  return out;
}

}  // namespace

// Paints on a QImage copy of the destination, compares it with a second copy taken before
// painting, and writes the differing pixels back through WritePixel at the destination's own
// depth.
OSErr DrawTransformedBits(const BitMap* src, const Rect* srcRect, const MatrixRecord* matrix, SInt16 mode,
                          RgnHandle clip) {
  GrafPtr port = CurrentPort();
  if (!port || !src || !srcRect || !matrix || !src->baseAddr) return paramErr;
  Rect part;
  // Cutting to the source's bounds keeps sourceImage from reading outside its pixels. Nothing left
  // to draw is a success, not an error, here and for an empty area below.
  if (!SectRect(srcRect, &src->bounds, &part)) return noErr;
  RegionData area = DrawableArea(port);
  if (clip) area = CombineRegionData(area, ReadRegionData(clip), RegionOp::intersect);
  if (area.empty()) return noErr;
  const BitMap* dstBits = *port->portPixMap;
  const PixelView dst = ViewOf(dstBits);
  QImage canvas = PixMapToQImage(dstBits);
  if (canvas.isNull()) return paramErr;
  // Must be a deep copy taken before painting, as it is what the write-back compares against.
  const QImage before = canvas.copy();
  double m[3][3];
  MatrixToDoubles(*matrix, m);
  // Source pixels from the grid's origin, then the matrix, then into the canvas's pixels.
  const QTransform toCanvas =
      QTransform::fromTranslate(part.left - src->bounds.left, part.top - src->bounds.top) *
      QTransform(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]) *
      QTransform::fromTranslate(-dst.bounds.left, -dst.bounds.top);
  // A matrix that flattens the image to a line or a point has no inverse to sample the source
  // through.
  if (!toCanvas.isInvertible()) return paramErr;
  const QRect image(0, 0, part.right - part.left, part.bottom - part.top);
  // The bounding box of the mapped corners, grown to whole pixels and moved back to local
  // coordinates. For a rotated image it is larger than the area painted. QRect's bottom and right
  // are inclusive, hence the + 1 below.
  const QRect mapped = toCanvas.mapRect(QRectF(image)).toAlignedRect().translated(dst.bounds.left, dst.bounds.top);
  // What the image covers, for the window buffer's dirty region (a movie's frame is flushed from it).
  const RegionData covered = CombineRegionData(
      area,
      RegionOfRect(Rect{SInt16(mapped.top()), SInt16(mapped.left()), SInt16(mapped.bottom() + 1), SInt16(mapped.right() + 1)}),
      RegionOp::intersect);
  {
    // The painter lives in its own block so that it has finished with the canvas before the rows
    // are read.
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Set before the transform, because QPainter takes a clip region in the coordinates in force
    // at the time and this one is already in canvas pixels.
    painter.setClipRegion(toQRegion(area, -dst.bounds.left, -dst.bounds.top));
    painter.setTransform(toCanvas);
    // Drawn at the origin, as toCanvas begins with the offset of part within the source.
    painter.drawImage(0, 0, sourceImage(src, part, mode));
  }
  // Only the pixels the drawing changed are written back, so indexed pixels elsewhere keep
  // their exact values.
  for (const RegionBand& band : area)
    for (int v = band.top; v < band.bottom; ++v) {
      const auto* now = reinterpret_cast<const QRgb*>(canvas.constScanLine(v - dst.bounds.top));
      const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(v - dst.bounds.top));
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        for (int h = band.xs[i]; h < band.xs[i + 1]; ++h) {
          const int x = h - dst.bounds.left;
          if (now[x] == was[x]) continue;
          // Multiplying by 257 repeats the byte in both halves of the 16-bit component, so 255
          // becomes 65535 and 128 becomes 32896.
          const RGBColor c{UInt16(qRed(now[x]) * 257), UInt16(qGreen(now[x]) * 257), UInt16(qBlue(now[x]) * 257)};
          WritePixel(dst, h, v, PixelFromRGB(dst, c));
        }
    }
  NotePixelsDrawn(dstBits, covered);
  return noErr;
}
