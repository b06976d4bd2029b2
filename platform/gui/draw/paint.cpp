// The rasteriser under every shape: fills an area of a port with a pattern in a transfer mode,
// limited to what the port lets it touch.
#include "platform/gui/draw/paint.h"

#include "platform/gui/draw/drawnotice.h"
#include "platform/gui/draw/pattern.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/transfer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using RowValues = std::array<UInt32, 8>;
using RowRules = std::array<InkRule, 8>;

template <typename T>
bool uniform(const std::array<T, 8>& row) {
  for (const T& x : row)
    if (!(x == row[0])) return false;
  return true;
}

// Writes `count` pixels from `px` on, the first at local column `column`, each taking
// values[its column & 7]: whole periods of eight at a time, so the stores are wide.
template <typename Pixel>
void fillPeriodic(Pixel* px, int count, int column, const RowValues& values) {
  if (uniform(values)) {
    std::fill_n(px, count, Pixel(values[0]));
    return;
  }
  Pixel period[8];
  for (int i = 0; i < 8; ++i) period[i] = Pixel(values[std::size_t((column + i) & 7)]);
  int i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(px + i, period, sizeof(period));
  for (; i < count; ++i) px[i] = period[i & 7];
}

// Copy modes write the same value for the same pattern bit, so a row is eight values repeated.
void copyRow(const PixelView& view, int v, int x0, int x1, const RowValues& values) {
  UInt8* row = view.base + long(v - view.bounds.top) * view.rowBytes;
  if (view.depth == 32) fillPeriodic(reinterpret_cast<UInt32*>(row) + (x0 - view.bounds.left), x1 - x0, x0, values);
  else if (view.depth == 8) fillPeriodic(row + (x0 - view.bounds.left), x1 - x0, x0, values);
  else
    for (int h = x0; h < x1; ++h) WritePixel(view, h, v, values[std::size_t(h & 7)]);
}

// The other boolean modes at 32 bits: each pattern bit's rule applied along the row.
void inkRow32(const PixelView& view, int v, int x0, int x1, const RowRules& rules) {
  UInt8* row = view.base + long(v - view.bounds.top) * view.rowBytes;
  if (uniform(rules)) {
    const InkRule rule = rules[0];
    if (rule.kind == InkRule::keep) return;
    UInt8* at = row + 4 * long(x0 - view.bounds.left);
    for (int i = 0; i < x1 - x0; ++i) {
      UInt32 value;
      std::memcpy(&value, at + 4 * i, 4);
      value = ApplyInkRule(rule, value & 0xFFFFFFu, 0xFFFFFFu);
      std::memcpy(at + 4 * i, &value, 4);
    }
    return;
  }
  for (int h = x0; h < x1; ++h) {
    const InkRule& rule = rules[std::size_t(h & 7)];
    if (rule.kind == InkRule::keep) continue;
    UInt8* at = row + 4 * long(h - view.bounds.left);
    UInt32 value;
    std::memcpy(&value, at, 4);
    value = ApplyInkRule(rule, value & 0xFFFFFFu, 0xFFFFFFu);
    std::memcpy(at, &value, 4);
  }
}

}  // namespace

RegionData DrawableArea(GrafPtr port) {
  if (!port || !port->portPixMap) return {};
  RegionData area = RegionOfRect((**port->portPixMap).bounds);
  area = CombineRegionData(area, ReadRegionData(port->visRgn), RegionOp::intersect);
  return CombineRegionData(area, ReadRegionData(port->clipRgn), RegionOp::intersect);
}

void PaintArea(GrafPtr port, const RegionData& area, const Pattern& pat, SInt16 mode) {
  if (!port || area.empty()) return;
  const RegionData target = CombineRegionData(area, DrawableArea(port), RegionOp::intersect);
  if (target.empty()) return;
  const PixelView view = ViewOf(*port->portPixMap);
  const TransferColors colors = TransferColorsFor(view, port);
  const int base = BaseMode(mode);
  const bool copying = base == srcCopy || base == notSrcCopy;
  InkRule probe;
  const bool byRule = view.depth == 32 && InkRuleFor(base, false, colors, &probe);
  // A pattern's rows repeat every eight rows: each one's values or rules are worked out once.
  std::array<RowValues, 8> values{};
  std::array<RowRules, 8> rules{};
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < 8; ++i) {
      if (copying) values[std::size_t(r)][std::size_t(i)] = TransferInk(base, PatternBit(pat, i, r), 0, colors);
      else if (byRule) InkRuleFor(base, PatternBit(pat, i, r), colors, &rules[std::size_t(r)][std::size_t(i)]);
    }
  for (const auto& band : target) {
    for (int v = band.top; v < band.bottom; ++v) {
      if (copying) {
        for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
          copyRow(view, v, band.xs[i], band.xs[i + 1], values[std::size_t(v & 7)]);
        continue;
      }
      if (byRule) {
        for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
          inkRow32(view, v, band.xs[i], band.xs[i + 1], rules[std::size_t(v & 7)]);
        continue;
      }
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        for (int h = band.xs[i]; h < band.xs[i + 1]; ++h)
          WritePixel(view, h, v, TransferInk(base, PatternBit(pat, h, v), ReadPixel(view, h, v), colors));
    }
  }
  NotePixelsDrawn(*port->portPixMap, target);
}

void SetCPixel(SInt16 h, SInt16 v, const RGBColor* color) {
  GrafPtr port = CurrentPort();
  if (!port || !color || !port->portPixMap) return;
  const RegionData area =
      CombineRegionData(RegionOfRect(Rect{v, h, SInt16(v + 1), SInt16(h + 1)}), DrawableArea(port), RegionOp::intersect);
  if (area.empty()) return;
  const PixelView view = ViewOf(*port->portPixMap);
  WritePixel(view, h, v, PixelFromRGB(view, *color));
  NotePixelsDrawn(*port->portPixMap, area);
}
