// The rasteriser under every shape: fills an area of a port with a pattern in a transfer mode,
// limited to what the port lets it touch.
#include "platform/gui/draw/paint.h"

#include "platform/gui/draw/drawnotice.h"
#include "platform/gui/draw/pattern.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/transfer.h"

#include <array>
#include <cstring>

namespace {

// Copy modes write the same value for the same pattern bit, so a row is eight values repeated.
void copyRow(const PixelView& view, int v, int x0, int x1, const std::array<UInt32, 8>& values) {
  UInt8* row = view.base + long(v - view.bounds.top) * view.rowBytes;
  if (view.depth == 32) {
    auto* px = reinterpret_cast<UInt32*>(row);
    for (int h = x0; h < x1; ++h) px[h - view.bounds.left] = values[std::size_t(h & 7)];
  } else if (view.depth == 8) {
    for (int h = x0; h < x1; ++h) row[h - view.bounds.left] = UInt8(values[std::size_t(h & 7)]);
  } else {
    for (int h = x0; h < x1; ++h) WritePixel(view, h, v, values[std::size_t(h & 7)]);
  }
}

// The other boolean modes at 32 bits: each pattern bit's rule applied along the row.
void inkRow32(const PixelView& view, int v, int x0, int x1, const std::array<InkRule, 8>& rules) {
  UInt8* row = view.base + long(v - view.bounds.top) * view.rowBytes;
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
  for (const auto& band : target) {
    for (int v = band.top; v < band.bottom; ++v) {
      if (copying) {
        std::array<UInt32, 8> values{};
        for (int i = 0; i < 8; ++i) values[std::size_t(i)] = TransferInk(base, PatternBit(pat, i, v), 0, colors);
        for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) copyRow(view, v, band.xs[i], band.xs[i + 1], values);
        continue;
      }
      if (byRule) {
        std::array<InkRule, 8> rules;
        for (int i = 0; i < 8; ++i) InkRuleFor(base, PatternBit(pat, i, v), colors, &rules[std::size_t(i)]);
        for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) inkRow32(view, v, band.xs[i], band.xs[i + 1], rules);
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
