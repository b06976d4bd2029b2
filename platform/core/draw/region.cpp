// Regions: creation, the set operations, offsets and insets, hit tests, and bitmaps to regions.
#include "platform/core/draw/region.h"

#include "platform/core/memory.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/regiondata.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Computes with regions as sorted lists of bands, each a range of rows with the x edges of its
// spans, and keeps them in handles between calls. A region call reads its operands into band form
// with ReadRegionData, works on those copies, and stores the result through finish and
// WriteRegionData. CombineRegionData does the set operations, and insets are built from it and
// from RowSpans, which also gathers the runs of a bitmap. Nearly everything relies on bands being
// in row order without overlap. The outcome of the last store is kept in one shared error
// variable. The rectangle calls at the end stand apart and work on plain Rects.
OSErr lastError = noErr;

constexpr int kWordsOffset = sizeof(MacRegion);

SInt16 clamp16(int value) { return SInt16(std::clamp(value, -32768, 32767)); }

// Merges two sorted span lists under an operation into `out`, in one pass over their edges.
void combineSpans(const std::vector<int>& a, const std::vector<int>& b, RegionOp op, std::vector<int>& out) {
  out.clear();
  std::size_t ia = 0, ib = 0;
  bool inA = false, inB = false, inOut = false;
  while (ia < a.size() || ib < b.size()) {
    const int x = ib == b.size() || (ia < a.size() && a[ia] < b[ib]) ? a[ia] : b[ib];
    // All edges at x are taken before the state is judged. Uniting {0, 10} with {10, 20}, A ends
    // and B starts at 10, the state stays inside, and the result is {0, 20} without a seam.
    for (; ia < a.size() && a[ia] == x; ++ia) inA = !inA;
    for (; ib < b.size() && b[ib] == x; ++ib) inB = !inB;
    bool in = false;
    switch (op) {
      case RegionOp::unite: in = inA || inB; break;
      case RegionOp::intersect: in = inA && inB; break;
      case RegionOp::subtract: in = inA && !inB; break;
      case RegionOp::exclusive: in = inA != inB; break;
    }
    if (in != inOut) {
      out.push_back(x);
      inOut = in;
    }
  }
}

// Adds rows [top, bottom) with spans `xs`, merged into the last band when its spans are equal;
// only a band that is kept is copied (or moved).
template <typename Spans>
void appendBand(RegionData& out, int top, int bottom, Spans&& xs) {
  if (xs.empty() || top >= bottom) return;
  if (!out.empty() && out.back().bottom == top && out.back().xs == xs) {
    out.back().bottom = bottom;
    return;
  }
  out.push_back(RegionBand{top, bottom, std::forward<Spans>(xs)});
}

bool isRectangle(const RegionData& data) {
  return data.size() == 1 && data.front().top < data.front().bottom && data.front().xs.size() == 2 &&
         data.front().xs[0] < data.front().xs[1];
}

// Comparing with the bounds alone is enough, because a rectangle that holds the bounds holds all
// the spans within. An empty region has bounds at 0, 0, so callers test for that first.
bool holds(const RegionBand& rect, const RegionData& data) {
  const Rect b = BoundsOfRegionData(data);
  return rect.top <= b.top && b.bottom <= rect.bottom && rect.xs[0] <= b.left && b.right <= rect.xs[1];
}

// The part of `data` inside one rectangle: each band's rows and spans cut to it.
RegionData clipToRectangle(const RegionData& data, const RegionBand& rect) {
  const int left = rect.xs[0], right = rect.xs[1];
  RegionData out;
  std::vector<int> xs;
  for (const auto& band : data) {
    const int top = std::max(band.top, rect.top), bottom = std::min(band.bottom, rect.bottom);
    if (top >= bottom) continue;
    xs.clear();
    for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
      const int x0 = std::max(band.xs[i], left), x1 = std::min(band.xs[i + 1], right);
      if (x0 < x1) {
        xs.push_back(x0);
        xs.push_back(x1);
      }
    }
    // Clipping can make neighbours equal: bands {0, 10} and {0, 20} cut at x 8 both become {0, 8}
    // and join into one.
    appendBand(out, top, bottom, xs);
  }
  return out;
}

void finish(RgnHandle dst, const RegionData& data) {
  // A null destination leaves the error as it was; otherwise success resets it to noErr.
  if (dst) lastError = WriteRegionData(dst, data) ? noErr : memFullErr;
}

RegionData erodeOrDilateRows(const RegionData& data, int d) {
  // Shifting copies up and down by every step of d and intersecting (erosion) or uniting
  // (dilation) them moves each horizontal edge by |d|.
  const RegionOp op = d > 0 ? RegionOp::intersect : RegionOp::unite;
  // Every step is needed, not just the farthest: row [5, 6) dilated by 2 gives [3, 8), while
  // shifts of 2 alone would leave gaps at rows 4 and 6. Eroding [0, 10) by 2 gives [2, 8).
  const int n = d > 0 ? d : -d;
  RegionData out = data;
  for (int k = 1; k <= n; ++k) {
    out = CombineRegionData(out, OffsetRegionData(data, 0, k), op);
    out = CombineRegionData(out, OffsetRegionData(data, 0, -k), op);
  }
  return out;
}

}  // namespace

// ---- band form ----

RegionData RegionOfRect(const Rect& r) {
  // Inverted or zero-sized rectangles become the empty region, which has no bands.
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return RegionData{RegionBand{r.top, r.bottom, {r.left, r.right}}};
}

RegionData CombineRegionData(const RegionData& a, const RegionData& b, RegionOp op) {
  // Clipping to a rectangle and uniting with a rectangle that already holds the other operand
  // are most of the drawing layer's combines; they need no merge of the edges.
  if (op == RegionOp::intersect) {
    // Past this test neither operand is empty, so the rectangle checks decide only the shape.
    if (a.empty() || b.empty()) return {};
    if (isRectangle(b)) return clipToRectangle(a, b.front());
    if (isRectangle(a)) return clipToRectangle(b, a.front());
  }
  if (op == RegionOp::unite) {
    if (isRectangle(a) && (b.empty() || holds(a.front(), b))) return a;
    if (isRectangle(b) && (a.empty() || holds(b.front(), a))) return b;
  }
  // The general case cuts the plane at every top and bottom of both operands. Between two
  // neighbouring cuts each operand has one fixed span list, so one span merge settles all those
  // rows. Rows [0, 10) and [5, 15) give the cuts 0, 5, 10, 15 and so three strips.
  std::vector<int> ys;
  ys.reserve(2 * (a.size() + b.size()));
  for (const auto& band : a) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  for (const auto& band : b) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  RegionData out;
  std::vector<int> spans;
  std::size_t ia = 0, ib = 0;
  // Stands in for an operand that has no band in the current strip.
  static const std::vector<int> none;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y0 = ys[i], y1 = ys[i + 1];
    while (ia < a.size() && a[ia].bottom <= y0) ++ia;
    while (ib < b.size() && b[ib].bottom <= y0) ++ib;
    // The indexes only move forward, so the band at ia is the first that ends below y0. It covers
    // the strip if it also starts at or above y0, because no cut lies inside the strip.
    const std::vector<int>& sa = ia < a.size() && a[ia].top <= y0 ? a[ia].xs : none;
    const std::vector<int>& sb = ib < b.size() && b[ib].top <= y0 ? b[ib].xs : none;
    combineSpans(sa, sb, op, spans);
    // Strips that come out empty are dropped here, and equal ones that touch are joined again,
    // which undoes cuts that made no difference.
    appendBand(out, y0, y1, spans);
  }
  return out;
}

RegionData OffsetRegionData(const RegionData& data, int dh, int dv) {
  RegionData out = data;
  for (auto& band : out) {
    band.top += dv;
    band.bottom += dv;
    // Coordinates stay ints here, so shifts do not wrap; they are narrowed to 16 bits when the
    // region is written.
    for (int& x : band.xs) x += dh;
  }
  return out;
}

Rect BoundsOfRegionData(const RegionData& data) {
  if (data.empty()) return Rect{0, 0, 0, 0};
  int left = INT_MAX, right = INT_MIN;
  for (const auto& band : data) {
    // Edges are sorted within a band, so its first and last give the extent; likewise the first
    // and last bands give top and bottom.
    left = std::min(left, band.xs.front());
    right = std::max(right, band.xs.back());
  }
  return Rect{clamp16(data.front().top), clamp16(left), clamp16(data.back().bottom), clamp16(right)};
}

bool RegionDataHoldsRect(const RegionData& data, const Rect& r) {
  if (r.left >= r.right || r.top >= r.bottom) return false;
  // Moves down the bands as they prove the rectangle covered. For rows 2 to 8 and bands [0, 5) and
  // [5, 10), it goes from 2 to 5 to 10 and succeeds; a band starting below it means a gap.
  int covered = r.top;  // rows above this are held
  for (const auto& band : data) {
    if (band.bottom <= covered) continue;
    if (band.top > covered) return false;
    bool spans = false;
    for (std::size_t i = 0; i + 1 < band.xs.size() && !spans; i += 2)
      spans = band.xs[i] <= r.left && r.right <= band.xs[i + 1];
    // One span has to hold the full width; two spans with a gap between them do not add up.
    if (!spans) return false;
    covered = band.bottom;
    if (covered >= r.bottom) return true;
  }
  return false;
}

RegionData ReadRegionData(RgnHandle rgn) {
  if (!rgn || !*rgn) return {};
  const MacRegion& header = **rgn;
  if (header.rgnSize == kRectRegionSize) return RegionOfRect(header.rgnBBox);
  // The size comes from the handle because rgnSize stops at 0xFFFF for larger regions.
  const Size size = GetHandleSize(reinterpret_cast<Handle>(rgn));
  const auto* words = reinterpret_cast<const SInt16*>(reinterpret_cast<const char*>(*rgn) + kWordsOffset);
  const Size count = (size - kWordsOffset) / 2;
  RegionData out;
  Size i = 0;
  while (i + 3 <= count) {
    RegionBand band{words[i], words[i + 1], {}};
    const int n = words[i + 2];
    i += 3;
    // Checked before the copy, so a bad count cannot read past the block.
    if (n < 0 || i + n > count) break;  // damaged: keep what was whole
    band.xs.assign(words + i, words + i + n);
    i += n;
    out.push_back(std::move(band));
  }
  return out;
}

bool WriteRegionData(RgnHandle rgn, const RegionData& data) {
  if (!rgn) return false;
  // The empty region and a single band with one span need no list, as the bounding box says it
  // all; this is the form ReadRegionData recognises by rgnSize 10.
  const bool rectangular = data.size() <= 1 && (data.empty() || data.front().xs.size() == 2);
  Size words = 0;
  if (!rectangular)
    for (const auto& band : data) words += 3 + Size(band.xs.size());
  // Each band costs three words plus its edges: bands with 2 and 4 edges take 5 + 7 = 12 words, so
  // 10 + 24 = 34 bytes.
  const Size size = kWordsOffset + words * 2;
  auto h = reinterpret_cast<Handle>(rgn);
  SetHandleSize(h, size);
  // Leaves before the header is touched when the block could not be resized.
  if (MemError() != noErr) return false;
  // Dereferenced only after the resize, since resizing may move the block and leave an earlier
  // pointer stale.
  MacRegion& header = **rgn;
  header.rgnBBox = BoundsOfRegionData(data);
  header.rgnSize = rectangular ? kRectRegionSize : UInt16(std::min<Size>(size, 0xFFFF));
  if (!rectangular) {
    auto* out = reinterpret_cast<SInt16*>(reinterpret_cast<char*>(*rgn) + kWordsOffset);
    for (const auto& band : data) {
      *out++ = clamp16(band.top);
      *out++ = clamp16(band.bottom);
      *out++ = SInt16(band.xs.size());
      for (int x : band.xs) *out++ = clamp16(x);
    }
  }
  return true;
}

void RowSpans::add(int row, int x0, int x1) {
  // Spans without width are dropped, which InsetRgn counts on when an inset uses up a span.
  if (x0 < x1) spans_.push_back(Span{row, x0, x1});
}

RegionData RowSpans::bands() const {
  // Sorts a copy, so spans may be added in any order and more can follow after this call.
  std::vector<Span> spans = spans_;
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.row != b.row ? a.row < b.row : a.x0 < b.x0; });
  RegionData out;
  std::vector<int> xs;
  for (std::size_t i = 0; i < spans.size();) {
    const int row = spans[i].row;
    xs.clear();
    for (; i < spans.size() && spans[i].row == row; ++i) {
      // Spans that overlap or touch are joined: [0, 5), [5, 9) and [12, 14) give {0, 9, 12, 14}.
      // The max matters when a span lies inside the one before it, as [2, 4) in [0, 10).
      if (!xs.empty() && spans[i].x0 <= xs.back()) xs.back() = std::max(xs.back(), spans[i].x1);
      else {
        xs.push_back(spans[i].x0);
        xs.push_back(spans[i].x1);
      }
    }
    // Each row makes a band one row high; equal rows that follow directly grow into a single band.
    appendBand(out, row, row + 1, xs);
  }
  return out;
}

// ---- region calls ----

OSErr QDError() { return lastError; }
void SetQDError(OSErr err) { lastError = err; }

RgnHandle NewRgn() {
  // The cleared block gives zero bounds, so setting the size below is enough to make a valid empty
  // region. The caller owns it and releases it with DisposeRgn.
  Handle h = NewHandleClear(kWordsOffset);
  if (!h) {
    lastError = memFullErr;
    return nullptr;
  }
  auto rgn = reinterpret_cast<RgnHandle>(h);
  (**rgn).rgnSize = kRectRegionSize;
  return rgn;
}

void DisposeRgn(RgnHandle rgn) {
  if (rgn) DisposeHandle(reinterpret_cast<Handle>(rgn));
}

void CopyRgn(RgnHandle src, RgnHandle dst) {
  // Copying a region onto itself or using a null handle does nothing and leaves the error
  // unchanged.
  if (src && dst && src != dst) finish(dst, ReadRegionData(src));
}

void SetEmptyRgn(RgnHandle rgn) { finish(rgn, {}); }

void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  // The arguments come as left, top, right, bottom, but Rect stores top, left, bottom, right.
  finish(rgn, RegionOfRect(Rect{top, left, bottom, right}));
}

void RectRgn(RgnHandle rgn, const Rect* r) {
  if (r) finish(rgn, RegionOfRect(*r));
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  // Both operands are read into band lists before dst is written, so dst may be a or b, as in the
  // three calls below. A null operand counts as empty.
  finish(dst, CombineRegionData(ReadRegionData(a), ReadRegionData(b), RegionOp::unite));
}
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  finish(dst, CombineRegionData(ReadRegionData(a), ReadRegionData(b), RegionOp::intersect));
}
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  finish(dst, CombineRegionData(ReadRegionData(a), ReadRegionData(b), RegionOp::subtract));
}
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  finish(dst, CombineRegionData(ReadRegionData(a), ReadRegionData(b), RegionOp::exclusive));
}

void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) { finish(rgn, OffsetRegionData(ReadRegionData(rgn), dh, dv)); }

void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  RegionData data = ReadRegionData(rgn);
  // Horizontal: every band's spans move inward (or outward) and re-merge within the band.
  RegionData across;
  for (const auto& band : data) {
    RowSpans row;
    // Row 0 is a placeholder, as the band's real rows are put back below. With dh 3, span [0, 6)
    // becomes [3, 3) and vanishes; with dh -2, [0, 4) and [6, 9) become [-2, 6) and [4, 11), which
    // merge.
    for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) row.add(0, band.xs[i] + dh, band.xs[i + 1] - dh);
    RegionData one = row.bands();
    if (!one.empty()) appendBand(across, band.top, band.bottom, std::move(one.front().xs));
  }
  // A positive dv shrinks and a negative one grows, the same sign rule as dh.
  finish(rgn, erodeOrDilateRows(across, dv));
}

Boolean PtInRgn(Point pt, RgnHandle rgn) {
  for (const auto& band : ReadRegionData(rgn)) {
    if (pt.v < band.top || pt.v >= band.bottom) continue;
    for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
      if (pt.h >= band.xs[i] && pt.h < band.xs[i + 1]) return true;
    // No other band holds this row, so the search can stop.
    return false;
  }
  return false;
}

Boolean RectInRgn(const Rect* r, RgnHandle rgn) {
  if (!r) return false;
  // True as soon as one pixel is shared; rectangles that only touch the region's edge do not
  // count.
  return !CombineRegionData(RegionOfRect(*r), ReadRegionData(rgn), RegionOp::intersect).empty();
}

// Comparing band lists works because touching bands with equal spans are joined when built, so the
// same area gives the same list.
Boolean EqualRgn(RgnHandle a, RgnHandle b) { return ReadRegionData(a) == ReadRegionData(b); }

Boolean EmptyRgn(RgnHandle rgn) { return ReadRegionData(rgn).empty(); }

Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds) {
  if (bounds) *bounds = rgn && *rgn ? (**rgn).rgnBBox : Rect{0, 0, 0, 0};
  return bounds;
}

// Also true for the empty region, which has the same size word.
Boolean IsRegionRectangular(RgnHandle rgn) { return rgn && *rgn && (**rgn).rgnSize == kRectRegionSize; }

OSErr BitMapToRegion(RgnHandle rgn, const BitMap* bits) {
  if (!rgn || !bits) return paramErr;
  const PixelView view = ViewOf(bits);
  // A pixel map passes too, provided its depth is 1.
  if (view.depth != 1) return paramErr;
  RowSpans spans;
  for (int v = view.bounds.top; v < view.bounds.bottom; ++v) {
    int start = INT_MIN;
    // Runs one column past the right edge, where nothing is set, to close a run that reaches it.
    // Pixels 1 1 0 1 from h 0 give [0, 2) and then [3, 4), closed at h 4. INT_MIN marks no open
    // run, as 16-bit bounds never reach it.
    for (int h = view.bounds.left; h <= view.bounds.right; ++h) {
      const bool set = h < view.bounds.right && ReadPixel(view, h, v) != 0;
      if (set && start == INT_MIN) start = h;
      if (!set && start != INT_MIN) {
        spans.add(v, start, h);
        start = INT_MIN;
      }
    }
  }
  if (!WriteRegionData(rgn, spans.bands())) return lastError = memFullErr;
  return noErr;
}

// ---- rectangles ----

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (r) *r = Rect{top, left, bottom, right};
}

void OffsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (!r) return;
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right + dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom + dv);
}

void InsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (!r) return;
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right - dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom - dv);
  // An inset that uses up either side gives the zero rectangle instead of an inverted one.
  if (r->left >= r->right || r->top >= r->bottom) *r = Rect{0, 0, 0, 0};
}

Boolean SectRect(const Rect* a, const Rect* b, Rect* dst) {
  if (!a || !b || !dst) return false;
  // Computed apart from dst, so dst may be a or b. Rectangles that share only an edge do not meet.
  const Rect r{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
               std::min(a->right, b->right)};
  const bool meets = r.left < r.right && r.top < r.bottom;
  *dst = meets ? r : Rect{0, 0, 0, 0};
  return meets;
}

// Empty operands get no special treatment: the zero rectangle joined with one from 10 to 20 on
// both axes gives 0 to 20.
void UnionRect(const Rect* a, const Rect* b, Rect* dst) {
  if (!a || !b || !dst) return;
  *dst = Rect{std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
              std::max(a->right, b->right)};
}

Boolean PtInRect(Point pt, const Rect* r) {
  return r && pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EmptyRect(const Rect* r) { return !r || r->left >= r->right || r->top >= r->bottom; }

// Null equals nothing, not even another null, and empty rectangles with different coordinates are
// unequal.
Boolean EqualRect(const Rect* a, const Rect* b) {
  return a && b && a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

void Pt2Rect(Point a, Point b, Rect* dst) {
  // The larger coordinates become the exclusive edges, so two points in the same row or column
  // give an empty rectangle.
  if (dst) *dst = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}
