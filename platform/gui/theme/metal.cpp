// The metal window background: horizontal brushed streaks whose shade is a function of the row
// within the whole-window rectangle only.
#include "platform/gui/theme/metal.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/core/draw/region.h"

namespace {

// A gray level per row: a base shade with a fixed, repeatable streak pattern.
UInt16 rowshade(int row, bool active) {
  const UInt32 hash = UInt32(row) * 2654435761u;
  const int base = active ? 0xB8 : 0xCC;
  const int streak = int((hash >> 27) & 0x0F) - 8;
  return UInt16((base + streak) * 0x101);
}

}  // namespace

void DrawMetalBackground(const Rect* windowrect, Boolean active) {
  RgnHandle clip = NewRgn();
  GetClip(clip);
  Rect box;
  GetRegionBounds(clip, &box);
  DisposeRgn(clip);
  SectRect(&box, windowrect, &box);
  RGBColor saved;
  GetForeColor(&saved);
  PenState pen;
  GetPenState(&pen);
  PenNormal();
  for (SInt16 v = box.top; v < box.bottom; ++v) {
    const UInt16 shade = rowshade(v - windowrect->top, active);
    const RGBColor colour{shade, shade, shade};
    RGBForeColor(&colour);
    const Rect row{v, box.left, SInt16(v + 1), box.right};
    StdRect(kQDGrafVerbPaint, &row);
  }
  SetPenState(&pen);
  RGBForeColor(&saved);
}
