// Page ports: each bottleneck procedure draws into the port's pixels through the standard one,
// then puts the call on the page as a path, text or image, or as those pixels where the page has
// no form for it.
#include "platform/gui/print/pageport.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/gui/controls/controlpages.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/draw/transfer.h"
#include "platform/gui/print/printpainter.h"

struct pageport {
  printdocument* document;
  double unit = 1;  // the port's pixels a page point
  UInt32 control = 0;  // the noted control whose pixels come next: its drawing goes instead
  GWorldPtr world = nullptr;
  CQDProcs procs{};
};

namespace {

constexpr SInt16 kPixMapFlag = SInt16(0x8000);
// A port's pixels at most, at the printer's resolution: 128 MB at 32 bits.
constexpr SInt64 kMostPortPixels = SInt64(32) << 20;

std::vector<pageport*>& liveports() {
  static std::vector<pageport*> ports;
  return ports;
}

GrafPtr graf(const pageport* port) { return reinterpret_cast<GrafPtr>(port->world); }

pageport* currentpageport() {
  GrafPtr current = CurrentPort();
  const auto found =
      std::find_if(liveports().begin(), liveports().end(), [current](pageport* p) { return graf(p) == current; });
  return found == liveports().end() ? nullptr : *found;
}

QColor qcolor(const RGBColor& c) { return QColor::fromRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }

QRectF qrect(const Rect& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRegion qregion(const RegionData& data) {
  QRegion out;
  for (const RegionBand& band : data) {
    for (size_t i = 0; i + 1 < band.xs.size(); i += 2) {
      out += QRect(band.xs[i], band.top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
    }
  }
  return out;
}

// The page's clip for a call: the port's clip and visible regions, and a mask when given.
void clippage(QPainter& painter, GrafPtr port, RgnHandle mask = nullptr) {
  RegionData clip = CombineRegionData(ReadRegionData(port->clipRgn), ReadRegionData(port->visRgn), RegionOp::intersect);
  if (mask) clip = CombineRegionData(clip, ReadRegionData(mask), RegionOp::intersect);
  painter.setClipRegion(qregion(clip));
}

bool solid(const Pattern& p, UInt8 bits) {
  return std::all_of(std::begin(p.pat), std::end(p.pat), [bits](UInt8 row) { return row == bits; });
}

// The colour a verb covers its shape in (a pattern's set bits in the foreground colour, its clear
// ones in the background colour); false when the page has no single colour for it. A pattern of
// clear bits in an or mode draws nothing: a transparent colour.
bool verbcolor(GrafPtr port, GrafVerb verb, QColor* color) {
  const Pattern& pattern = verb == kQDGrafVerbErase ? port->bkPat
                           : verb == kQDGrafVerbFill ? port->fillPat
                                                     : port->pnPat;
  const int mode = verb == kQDGrafVerbFrame || verb == kQDGrafVerbPaint ? BaseMode(port->pnMode) : srcCopy;
  if (verb == kQDGrafVerbInvert || (mode != srcCopy && mode != srcOr)) return false;
  if (solid(pattern, 0xFF)) {
    *color = qcolor(port->rgbFgColor);
    return true;
  }
  if (solid(pattern, 0x00)) {
    *color = mode == srcOr ? QColor(Qt::transparent) : qcolor(port->rgbBkColor);
    return true;
  }
  return false;
}

bool pendraws(GrafPtr port, GrafVerb verb) {
  return port->pnVis >= 0 || (verb != kQDGrafVerbFrame && verb != kQDGrafVerbPaint);
}

// The port's pixels of box placed on the page: the call as the screen shows it.
void placepixels(pageport* page, const Rect& box) {
  GrafPtr port = graf(page);
  Rect r{};
  if (!SectRect(&box, &port->portRect, &r)) return;
  QPainter& painter = printpainter(page->document);
  clippage(painter, port);
  const BitMap* bits = reinterpret_cast<const BitMap*>(*GetGWorldPixMap(page->world));
  drawprintimage(page->document, bits, r, printrect{double(r.top), double(r.left), double(r.bottom), double(r.right)});
}

// The shape covered in the verb's colour: its outline path less the path inset by the pen for
// a frame.
void placeshape(pageport* page, GrafVerb verb, const QPainterPath& shape, const QPainterPath& inner, const Rect& box) {
  GrafPtr port = graf(page);
  if (!pendraws(port, verb)) return;
  QColor color;
  if (!verbcolor(port, verb, &color)) {
    placepixels(page, box);
    return;
  }
  if (color.alpha() == 0) return;
  QPainter& painter = printpainter(page->document);
  clippage(painter, port);
  painter.fillPath(verb == kQDGrafVerbFrame ? shape.subtracted(inner) : shape, color);
}

Rect insetbypen(GrafPtr port, const Rect& r) {
  return Rect{SInt16(r.top + port->pnSize.v), SInt16(r.left + port->pnSize.h), SInt16(r.bottom - port->pnSize.v),
              SInt16(r.right - port->pnSize.h)};
}

bool holds(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

// A shape boxed by r: the shape, less for a frame the same shape inset by the pen.
template <typename AddShape>
void placeboxed(GrafVerb verb, const Rect& r, AddShape add) {
  pageport* page = currentpageport();
  if (page == nullptr) return;
  QPainterPath shape, inner;
  add(shape, qrect(r));
  const Rect in = insetbypen(graf(page), r);
  if (holds(in)) add(inner, qrect(in));
  placeshape(page, verb, shape, inner, r);
}

void pagerect(GrafVerb verb, const Rect* r) {
  StdRect(verb, r);
  placeboxed(verb, *r, [](QPainterPath& path, const QRectF& box) { path.addRect(box); });
}

void pageoval(GrafVerb verb, const Rect* r) {
  StdOval(verb, r);
  placeboxed(verb, *r, [](QPainterPath& path, const QRectF& box) { path.addEllipse(box); });
}

void pagerrect(GrafVerb verb, const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight) {
  StdRRect(verb, r, ovalWidth, ovalHeight);
  pageport* page = currentpageport();
  if (page == nullptr) return;
  GrafPtr port = graf(page);
  QPainterPath shape, inner;
  shape.addRoundedRect(qrect(*r), ovalWidth / 2.0, ovalHeight / 2.0);
  const Rect in = insetbypen(port, *r);
  if (holds(in)) {
    inner.addRoundedRect(qrect(in), std::max(0, ovalWidth - 2 * port->pnSize.h) / 2.0,
                         std::max(0, ovalHeight - 2 * port->pnSize.v) / 2.0);
  }
  placeshape(page, verb, shape, inner, *r);
}

// The wedge from startAngle (0 at twelve o'clock) clockwise through arcAngle degrees.
QPainterPath wedge(const Rect& r, SInt16 startAngle, SInt16 arcAngle) {
  QPainterPath path;
  const QRectF box = qrect(r);
  path.moveTo(box.center());
  path.arcTo(box, 90.0 - startAngle, -double(arcAngle));
  path.closeSubpath();
  return path;
}

void pagearc(GrafVerb verb, const Rect* r, SInt16 startAngle, SInt16 arcAngle) {
  StdArc(verb, r, startAngle, arcAngle);
  pageport* page = currentpageport();
  if (page == nullptr) return;
  const QPainterPath shape = wedge(*r, startAngle, arcAngle);
  // A framed arc is the curve alone: the wedge less the inner oval.
  QPainterPath inner;
  const Rect in = insetbypen(graf(page), *r);
  if (holds(in)) inner.addEllipse(qrect(in));
  placeshape(page, verb, shape, inner, *r);
}

// The area a pen of size w by h covers moving from a to b: the hull of its rectangle at both ends.
QPolygonF penstroke(Point a, Point b, Point pen) {
  std::vector<QPointF> corners;
  for (const Point p : {a, b}) {
    corners.insert(corners.end(), {QPointF(p.h, p.v), QPointF(p.h + pen.h, p.v), QPointF(p.h + pen.h, p.v + pen.v),
                                   QPointF(p.h, p.v + pen.v)});
  }
  std::sort(corners.begin(), corners.end(),
            [](const QPointF& x, const QPointF& y) { return x.x() < y.x() || (x.x() == y.x() && x.y() < y.y()); });
  const auto cross = [](const QPointF& o, const QPointF& x, const QPointF& y) {
    return (x.x() - o.x()) * (y.y() - o.y()) - (x.y() - o.y()) * (y.x() - o.x());
  };
  std::vector<QPointF> hull(2 * corners.size());
  size_t k = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

Rect strokebox(Point a, Point b, Point pen) {
  return Rect{std::min(a.v, b.v), std::min(a.h, b.h), SInt16(std::max(a.v, b.v) + pen.v),
              SInt16(std::max(a.h, b.h) + pen.h)};
}

// A frame traced point to point with the pen.
void placestrokes(pageport* page, const std::vector<Point>& points) {
  GrafPtr port = graf(page);
  if (points.size() < 2 || port->pnSize.h <= 0 || port->pnSize.v <= 0) return;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  Rect box = strokebox(points[0], points[1], port->pnSize);
  for (size_t i = 1; i < points.size(); ++i) {
    path.addPolygon(penstroke(points[i - 1], points[i], port->pnSize));
    path.closeSubpath();
    const Rect one = strokebox(points[i - 1], points[i], port->pnSize);
    UnionRect(&box, &one, &box);
  }
  placeshape(page, kQDGrafVerbPaint, path, QPainterPath(), box);
}

void pageline(Point newPt) {
  GrafPtr port = CurrentPort();
  const Point from = port ? port->pnLoc : Point{};
  StdLine(newPt);
  if (pageport* page = currentpageport()) placestrokes(page, {from, newPt});
}

void pagepoly(GrafVerb verb, PolyHandle poly) {
  StdPoly(verb, poly);
  pageport* page = currentpageport();
  if (page == nullptr || poly == nullptr || *poly == nullptr) return;
  const MacPolygon& p = **poly;
  const size_t count = p.polySize > kPolygonHeaderSize ? (p.polySize - kPolygonHeaderSize) / sizeof(Point) : 0;
  const std::vector<Point> points(p.polyPoints, p.polyPoints + count);
  if (verb == kQDGrafVerbFrame) {
    if (pendraws(graf(page), verb)) placestrokes(page, points);
    return;
  }
  QPolygonF outline;
  for (const Point q : points) outline << QPointF(q.h, q.v);
  QPainterPath shape;
  shape.setFillRule(Qt::OddEvenFill);
  shape.addPolygon(outline);
  placeshape(page, verb, shape, QPainterPath(), p.polyBBox);
}

void pagergn(GrafVerb verb, RgnHandle rgn) {
  StdRgn(verb, rgn);
  pageport* page = currentpageport();
  if (page == nullptr) return;
  const RegionData data = ReadRegionData(rgn);
  const Rect box = BoundsOfRegionData(data);
  if (verb == kQDGrafVerbFrame) {
    if (pendraws(graf(page), verb)) placepixels(page, box);
    return;
  }
  QPainterPath shape;
  shape.addRegion(qregion(data));
  placeshape(page, verb, shape, QPainterPath(), box);
}

void pagetext(SInt16 byteCount, const void* textBuf, Point numer, Point denom) {
  GrafPtr port = CurrentPort();
  const Point pen = port ? port->pnLoc : Point{};
  StdText(byteCount, textBuf, numer, denom);
  pageport* page = currentpageport();
  if (page == nullptr || byteCount <= 0) return;
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 advance = SInt16(port->pnLoc.h - pen.h);
  const bool astext = port->txMode == srcOr && numer.h == denom.h && numer.v == denom.v;
  if (!astext) {
    // Slanted, outlined and shadowed glyphs reach past the advance: a margin of the line's height.
    const SInt16 slack = SInt16(info.ascent + info.descent);
    placepixels(page, Rect{SInt16(pen.v - info.ascent - 2), SInt16(pen.h - slack), SInt16(pen.v + info.descent + 2),
                           SInt16(pen.h + std::max<SInt16>(advance, 0) + slack)});
    return;
  }
  clippage(printpainter(page->document), port);
  drawprinttext(page->document, std::string_view(static_cast<const char*>(textBuf), size_t(byteCount)), port->txFont,
                SInt16(port->txSize > 0 ? port->txSize : 12), UInt8(port->txFace), port->rgbFgColor, pen.h, pen.v,
                page->unit);
}

bool blackonwhite(GrafPtr port) {
  const RGBColor& f = port->rgbFgColor;
  const RGBColor& b = port->rgbBkColor;
  return f.red == 0 && f.green == 0 && f.blue == 0 && b.red == 0xFFFF && b.green == 0xFFFF && b.blue == 0xFFFF;
}

void pagebits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
  StdBits(srcBits, srcRect, dstRect, mode, maskRgn);
  pageport* page = currentpageport();
  if (page == nullptr || srcBits == nullptr) return;
  GrafPtr port = graf(page);
  if (page->control) {
    clippage(printpainter(page->document), port, maskRgn);
    if (drawnotedcontrol(page->control, printpainter(page->document), qrect(*dstRect))) return;
  }
  // A pixel map copied as it is keeps its own pixels; bitmaps take the port's colours and the
  // other modes mix with what lies below, as the port's pixels show.
  const bool asimage = (srcBits->rowBytes & kPixMapFlag) != 0 && BaseMode(mode & ~ditherCopy) == srcCopy &&
                       blackonwhite(port);
  if (!asimage) {
    placepixels(page, *dstRect);
    return;
  }
  clippage(printpainter(page->document), port, maskRgn);
  drawprintimage(page->document, srcBits, *srcRect,
                 printrect{double(dstRect->top), double(dstRect->left), double(dstRect->bottom), double(dstRect->right)});
}

void pagecomment(SInt16 kind, SInt16 dataSize, Handle dataHandle) {
  StdComment(kind, dataSize, dataHandle);
  pageport* page = currentpageport();
  if (page == nullptr) return;
  bool closes = false;
  const UInt32 control = notedcontrol(kind, dataSize, dataHandle, &closes);
  if (control || closes) page->control = control;
}

}  // namespace

pageport* newpageport(printdocument* document, const Rect& bounds, const printrect& dest) {
  auto* port = new pageport{document};
  if (NewGWorld(&port->world, 32, &bounds, nullptr, nullptr, noNewDevice) != noErr) {
    delete port;
    return nullptr;
  }
  LockPixels(GetGWorldPixMap(port->world));
  SetStdCProcs(&port->procs);
  port->procs.textProc = pagetext;
  port->procs.lineProc = pageline;
  port->procs.rectProc = pagerect;
  port->procs.rRectProc = pagerrect;
  port->procs.ovalProc = pageoval;
  port->procs.arcProc = pagearc;
  port->procs.polyProc = pagepoly;
  port->procs.rgnProc = pagergn;
  port->procs.bitsProc = pagebits;
  port->procs.commentProc = pagecomment;
  GrafPtr g = graf(port);
  SetPortGrafProcs(g, &port->procs);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(g);
  EraseRect(&bounds);  // the pixels alone: the procedures are not yet the port's own
  SetPort(saved);
  // The port's coordinates onto the page: bounds over dest.
  QPainter& painter = printpainter(document);
  painter.save();
  const double sx = (dest.right - dest.left) / double(bounds.right - bounds.left);
  const double sy = (dest.bottom - dest.top) / double(bounds.bottom - bounds.top);
  painter.translate(dest.left, dest.top);
  painter.scale(sx, sy);
  painter.translate(-bounds.left, -bounds.top);
  port->unit = sx > 0 ? 1 / sx : 1;
  liveports().push_back(port);
  return port;
}

bool drawpictureonpage(printdocument* document, PicHandle picture, const Rect& frame, const printrect& dest) {
  const SInt64 w = frame.right - frame.left, h = frame.bottom - frame.top;
  // As fine as the printer prints, within a pixel map's row and a port's coordinates.
  const auto fits = [w, h](SInt64 scale) {
    return scale * scale * w * h <= kMostPortPixels && scale * w * 4 <= kRowBytesMask && scale * h <= 32767;
  };
  SInt64 scale = std::max(1, (printresolution(document) + 71) / 72);
  while (scale > 1 && !fits(scale)) --scale;
  Rect fine{0, 0, SInt16(h * scale), SInt16(w * scale)};
  pageport* page = newpageport(document, fine, dest);
  if (page == nullptr && scale > 1) {
    // Pixels that fine cannot be had: the screen's resolution then.
    fine = Rect{0, 0, SInt16(h), SInt16(w)};
    page = newpageport(document, fine, dest);
  }
  if (page == nullptr) return false;
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetPort(pageportgraf(page));
  ClipRect(&fine);
  DrawPicture(picture, &fine);
  SetGWorld(saved, device);
  disposepageport(page);
  return true;
}

GrafPtr pageportgraf(pageport* port) { return graf(port); }

void disposepageport(pageport* port) {
  if (port == nullptr) return;
  auto& ports = liveports();
  ports.erase(std::remove(ports.begin(), ports.end(), port), ports.end());
  printpainter(port->document).restore();
  DisposeGWorld(port->world);
  delete port;
}
