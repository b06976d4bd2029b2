// Shape geometry: the pixels that rectangles, ovals, round rectangles, arcs, polygons and pen
// lines cover, as band-form areas.
#include "platform/gui/draw/shapes.h"

#include "platform/core/draw/region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

bool emptyRect(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

Rect inset(const Rect& r, int dh, int dv) {
  Rect out = r;
  InsetRect(&out, SInt16(dh), SInt16(dv));
  return out;
}

// Columns [x0, x1) of row `row` (0 = top) of the oval inscribed in a width x height box whose
// left edge is 0. Half-pixel units: a pixel centre is inside when dx^2 H^2 + dy^2 W^2 <= W^2 H^2.
void ovalRow(int width, int height, int row, int* x0, int* x1) {
  const SInt64 W = width, H = height;
  const SInt64 dy = 2 * SInt64(row) + 1 - H;
  const SInt64 room = W * W * H * H - dy * dy * W * W;
  *x0 = *x1 = 0;
  if (room < 0) return;
  // Largest |dx| inside, dx = 2x + 1 - W; start from the floating estimate and correct it.
  SInt64 maxDx = SInt64(std::sqrt(double(room) / double(H * H)));
  while (maxDx > 0 && maxDx * maxDx * H * H > room) --maxDx;
  while ((maxDx + 1) * (maxDx + 1) * H * H <= room) ++maxDx;
  // x from the left: 2x + 1 - W >= -maxDx.
  SInt64 left = (W - 1 - maxDx + 1) / 2;  // ceil((W - 1 - maxDx) / 2)
  if (W - 1 - maxDx < 0) left = 0;
  left = std::max<SInt64>(left, 0);
  if (2 * left + 1 - W > maxDx) return;
  *x0 = int(left);
  *x1 = int(W - left);
}

double angleOf(double dx, double dy, double w, double h) {
  // 0 at twelve o'clock, clockwise, on the rectangle taken as square.
  double a = std::atan2(dx / w, -dy / h) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  return a;
}

}  // namespace

RegionData RectArea(const Rect& r) { return RegionOfRect(r); }

RegionData OvalArea(const Rect& r) {
  if (emptyRect(r)) return {};
  const int width = r.right - r.left, height = r.bottom - r.top;
  RowSpans spans;
  for (int row = 0; row < height; ++row) {
    int x0, x1;
    ovalRow(width, height, row, &x0, &x1);
    spans.add(r.top + row, r.left + x0, r.left + x1);
  }
  return spans.bands();
}

RegionData RoundRectArea(const Rect& r, int ovalWidth, int ovalHeight) {
  if (emptyRect(r)) return {};
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int ow = std::clamp(ovalWidth, 0, width), oh = std::clamp(ovalHeight, 0, height);
  if (ow < 2 || oh < 2) return RectArea(r);
  RowSpans spans;
  for (int row = 0; row < height; ++row) {
    int ovalRowIndex = -1;
    if (row < oh / 2) ovalRowIndex = row;
    else if (height - 1 - row < oh / 2) ovalRowIndex = oh - (height - row);
    int cut = 0;
    if (ovalRowIndex >= 0) {
      int x0, x1;
      ovalRow(ow, oh, ovalRowIndex, &x0, &x1);
      cut = x0;
    }
    spans.add(r.top + row, r.left + cut, r.right - cut);
  }
  return spans.bands();
}

// The first column of [lo, hi) whose `holds` differs from column lo's, or hi, for a test that
// changes at most once along the columns. With a change, the search starts at the column `near`
// and widens from there by doubling steps before it halves, so a good guess costs a few tests.
template <typename Test>
int changeAt(int lo, int hi, Test holds, int near) {
  if (hi - lo <= 1) return hi;
  const bool first = holds(lo);
  if (holds(hi - 1) == first) return hi;
  int same = lo, other = hi - 1;  // holds(same) is first and holds(other) is not
  if (other - same <= 1) return other;
  near = std::clamp(near, same + 1, other - 1);
  if (holds(near) == first) {
    same = near;
    for (int step = 1; same + step < other; step *= 2) {
      if (holds(same + step) != first) {
        other = same + step;
        break;
      }
      same += step;
    }
  } else {
    other = near;
    for (int step = 1; other - step > same; step *= 2) {
      if (holds(other - step) == first) {
        same = other - step;
        break;
      }
      other -= step;
    }
  }
  while (other - same > 1) {
    const int mid = same + (other - same) / 2;
    if (holds(mid) != first) other = mid;
    else same = mid;
  }
  return other;
}

// Adds the columns of [lo, hi) where `holds`, a test that changes at most once along them.
template <typename Test>
void addWhere(RowSpans& spans, int row, int lo, int hi, Test holds, int near) {
  if (lo >= hi) return;
  const int change = changeAt(lo, hi, holds, near);
  if (holds(lo)) spans.add(row, lo, change);
  else spans.add(row, change, hi);
}

RegionData AngleFilter(const RegionData& area, const Rect& r, int startAngle, int arcAngle) {
  if (arcAngle < 0) {
    startAngle += arcAngle;
    arcAngle = -arcAngle;
  }
  if (arcAngle >= 360) return area;
  if (arcAngle == 0) return {};
  const int start = ((startAngle % 360) + 360) % 360;
  const double w = std::max(1, r.right - r.left), h = std::max(1, r.bottom - r.top);
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  // Along a row the angle is monotonic on each side of the centre column, and whether a pixel is in
  // the arc then changes at most once on each side of where the angle passes the start: the
  // changes are searched for, each pixel judged as if all were, from where the start and end
  // rays cross the row.
  const int middle = int(std::ceil(cx - 0.5));
  const double startSlope = std::tan(start * M_PI / 180.0), endSlope = std::tan((start + arcAngle) * M_PI / 180.0);
  RowSpans spans;
  for (const auto& band : area)
    for (int v = band.top; v < band.bottom; ++v) {
      auto angle = [&](int x) { return angleOf(x + 0.5 - cx, v + 0.5 - cy, w, h); };
      auto pastStart = [&](int x) { return angle(x) - start >= 0; };
      auto inArc = [&](int x) {
        double offset = angle(x) - start;
        if (offset < 0) offset += 360.0;
        return offset < arcAngle;
      };
      // The column where the line of a ray crosses the row: dx = w tan(angle) (-dy / h).
      auto crossing = [&](double slope) {
        const double x = cx + w * slope * -(v + 0.5 - cy) / h - 0.5;
        return std::isfinite(x) ? int(std::clamp(x, -1e6, 1e6)) : middle;
      };
      const int startNear = crossing(startSlope), endNear = crossing(endSlope);
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        for (const auto& [lo, hi] : {std::pair{band.xs[i], std::min(band.xs[i + 1], middle)},
                                     std::pair{std::max(band.xs[i], middle), band.xs[i + 1]}}) {
          if (lo >= hi) continue;
          const int turn = changeAt(lo, hi, pastStart, startNear);
          addWhere(spans, v, lo, turn, inArc, endNear);
          addWhere(spans, v, turn, hi, inArc, endNear);
        }
    }
  return spans.bands();
}

RegionData WedgeArea(const Rect& r, int startAngle, int arcAngle) {
  return AngleFilter(OvalArea(r), r, startAngle, arcAngle);
}

RegionData EdgesArea(const std::vector<Edge>& edges) {
  if (edges.empty()) return {};
  int top = edges[0].from.v, bottom = edges[0].from.v;
  for (const Edge& e : edges) {
    top = std::min({top, int(e.from.v), int(e.to.v)});
    bottom = std::max({bottom, int(e.from.v), int(e.to.v)});
  }
  RowSpans spans;
  std::vector<double> crossings;
  for (int v = top; v < bottom; ++v) {
    const double y = v + 0.5;
    crossings.clear();
    for (const Edge& e : edges) {
      if ((e.from.v <= y) == (e.to.v <= y)) continue;
      crossings.push_back(e.from.h + (y - e.from.v) * double(e.to.h - e.from.h) / double(e.to.v - e.from.v));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Pixels whose centre x + 0.5 lies in [xa, xb).
      const int x0 = int(std::ceil(crossings[i] - 0.5));
      const int x1 = int(std::ceil(crossings[i + 1] - 0.5));
      spans.add(v, x0, x1);
    }
  }
  return spans.bands();
}

RegionData PolygonArea(const Point* points, int count) {
  if (!points || count < 3) return {};
  std::vector<Edge> edges;
  for (int i = 0; i < count; ++i) edges.push_back(Edge{points[i], points[(i + 1) % count]});
  return EdgesArea(edges);
}

RegionData LineArea(Point from, Point to, Point penSize) {
  if (penSize.h <= 0 || penSize.v <= 0) return {};
  // The horizontal extent of the path's points on each of its rows.
  const int top = std::min(from.v, to.v), rows = std::abs(to.v - from.v) + 1;
  std::vector<int> rowMin(std::size_t(rows), INT_MAX), rowMax(std::size_t(rows), INT_MIN);
  int x = from.h, y = from.v;
  const int dx = std::abs(to.h - from.h), dy = -std::abs(to.v - from.v);
  const int sx = from.h < to.h ? 1 : -1, sy = from.v < to.v ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    const std::size_t row = std::size_t(y - top);
    rowMin[row] = std::min(rowMin[row], x);
    rowMax[row] = std::max(rowMax[row], x);
    if (x == to.h && y == to.v) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  // A pixel row is covered by the pens of the path rows [row - pen height + 1, row]. The extents
  // move one way along a straight line and neighbours touch, so their union is one span reaching
  // from the window's ends.
  RowSpans spans;
  for (int r = 0; r < rows + penSize.v - 1; ++r) {
    const std::size_t lo = std::size_t(std::max(0, r - penSize.v + 1)), hi = std::size_t(std::min(r, rows - 1));
    const int left = std::min(rowMin[lo], rowMin[hi]), right = std::max(rowMax[lo], rowMax[hi]);
    spans.add(top + r, left, right + penSize.h);
  }
  return spans.bands();
}

RegionData FrameRectArea(const Rect& r, Point penSize) {
  return CombineRegionData(RectArea(r), RectArea(inset(r, penSize.h, penSize.v)), RegionOp::subtract);
}

RegionData FrameOvalArea(const Rect& r, Point penSize) {
  return CombineRegionData(OvalArea(r), OvalArea(inset(r, penSize.h, penSize.v)), RegionOp::subtract);
}

RegionData FrameRoundRectArea(const Rect& r, int ovalWidth, int ovalHeight, Point penSize) {
  return CombineRegionData(RoundRectArea(r, ovalWidth, ovalHeight),
                           RoundRectArea(inset(r, penSize.h, penSize.v), ovalWidth - 2 * penSize.h,
                                         ovalHeight - 2 * penSize.v),
                           RegionOp::subtract);
}

RegionData FrameArcArea(const Rect& r, int startAngle, int arcAngle, Point penSize) {
  return AngleFilter(FrameOvalArea(r, penSize), r, startAngle, arcAngle);
}

RegionData FramePolygonArea(const Point* points, int count, Point penSize) {
  RegionData out;
  for (int i = 0; i + 1 < count; ++i)
    out = CombineRegionData(out, LineArea(points[i], points[i + 1], penSize), RegionOp::unite);
  return out;
}

RegionData FrameRegionArea(const RegionData& area, Point penSize) {
  RgnHandle inner = NewRgn();
  if (!inner || !WriteRegionData(inner, area)) {
    DisposeRgn(inner);
    return area;
  }
  InsetRgn(inner, penSize.h, penSize.v);
  RegionData out = CombineRegionData(area, ReadRegionData(inner), RegionOp::subtract);
  DisposeRgn(inner);
  return out;
}
