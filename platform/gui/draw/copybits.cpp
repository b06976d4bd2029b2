// Copying pixels between bitmaps and pixel maps: CopyBits with scaling, transfer mode and mask
// region, CopyMask and CopyDeepMask, ScrollRect, and the standard bits procedure.
#include "platform/gui/draw/copybits.h"

#include "platform/gui/draw/copyrows.h"
#include "platform/gui/draw/drawnotice.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/paint.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/pictrecording.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/transfer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Turns source pixel values into destination pixel values.
class SourceConverter {
 public:
  // The two branches split the cost. A source of up to 8 bits has at most 256 values, so all are
  // converted here and each later lookup is one index; a deeper source is converted on demand and
  // remembered in cache_.
  SourceConverter(const PixelView& src, const PixelView& dst) : src_(src), dst_(dst) {
    if (src.depth <= 8) {
      table_.resize(std::size_t(1) << src.depth);
      identity_ = src.depth == dst.depth;
      for (UInt32 i = 0; i < table_.size(); ++i) {
        table_[i] = PixelFromRGB(dst, RGBFromPixel(src, i));
        // Equal depth is not enough for an indexed source: one entry that lands on another index,
        // because the two colour tables differ, clears identity_ for good and keeps copyPixels and
        // TileBits off their raw byte copies.
        identity_ = identity_ && table_[i] == i;
      }
    } else {
      identity_ = src.depth == dst.depth;
      cache_.fill(Entry{0xFFFFFFFFu, 0});
    }
  }
  bool identity() const { return identity_; }
  // Sources of 8 bits or fewer: the destination value of each source value; else null.
  const UInt32* table() const { return table_.empty() ? nullptr : table_.data(); }
  UInt32 operator()(UInt32 value) {
    if (identity_) return value;
    if (!table_.empty()) return table_[value];
    // A direct-mapped cache: the bits from 12 up are folded onto the low 12 so that colours
    // differing only in high bits spread out, and a colliding value simply replaces the entry. For
    // 0x00123456 the slot is 0x456 ^ 0x123 = 0x575. The mask works only while the cache size is a
    // power of two.
    Entry& e = cache_[(value ^ (value >> 12)) & (cache_.size() - 1)];
    if (e.key != value) e = Entry{value, PixelFromRGB(dst_, RGBFromPixel(src_, value))};
    return e.value;
  }

 private:
  struct Entry {
    UInt32 key, value;
  };
  PixelView src_, dst_;
  std::vector<UInt32> table_;
  std::array<Entry, 4096> cache_{};
  bool identity_ = false;
};

// The default value means no mask; view and rect are read only when present is set.
struct MaskSource {
  PixelView view;
  Rect rect{};
  bool present = false;
};

int width(const Rect& r) { return r.right - r.left; }
int height(const Rect& r) { return r.bottom - r.top; }

// Whether two views' pixel buffers share any bytes.
// A one-bit source is ink in the port's colours, unless it is a pixel map whose own table holds
// other colours than white and black: then its pixels take its table's colours, as deeper ones do.
bool inked(const PixelView& src) {
  if (src.depth != 1) return false;
  const RGBColor off = ColorOfIndex(src.table, 0), on = ColorOfIndex(src.table, 1);
  return off.red == 0xFFFF && off.green == 0xFFFF && off.blue == 0xFFFF && on.red == 0 && on.green == 0 && on.blue == 0;
}

// Compares the whole buffers as half-open address ranges, not the rectangles being copied, so
// disjoint parts of one pixel map still count as shared, while a buffer that begins exactly where
// the other ends does not. A negative height counts as zero.
bool sharesMemory(const PixelView& a, const PixelView& b) {
  const auto first = [](const PixelView& v) { return reinterpret_cast<std::uintptr_t>(v.base); };
  const auto end = [&](const PixelView& v) {
    return first(v) + std::uintptr_t(long(v.rowBytes) * std::max(height(v.bounds), 0));
  };
  return first(a) < end(b) && first(b) < end(a);
}

// Column (or row) of the source for each destination column: nearest-pixel scaling.
std::vector<int> mapping(int dstLength, int srcStart, int srcLength) {
  std::vector<int> out(std::size_t(std::max(dstLength, 0)));
  // Multiplying before dividing spreads the rounding evenly: 6 source columns from 10 onto 3 give
  // 10, 12, 14, and 2 onto 4 give offsets 0, 0, 1, 1. For a positive srcLength the result stays
  // below srcStart + srcLength, but it may still lie outside the source's bounds, which the
  // callers check.
  for (int i = 0; i < dstLength; ++i) out[std::size_t(i)] = srcStart + int(long(i) * srcLength / dstLength);
  return out;
}

// A private copy of the source rows the copy reads, for copies within one pixel map.
struct Snapshot {
  std::vector<UInt8> bytes;
  PixelView view;
};
Snapshot snapshotRows(const PixelView& src, const Rect& srcRect) {
  Snapshot snap;
  const int top = std::max<int>(src.bounds.top, srcRect.top), bottom = std::min<int>(src.bounds.bottom, srcRect.bottom);
  snap.view = src;
  // No requested row lies within the source; the null base tells copyPixels to stop.
  if (top >= bottom) {
    snap.view.base = nullptr;
    return snap;
  }
  snap.bytes.assign(src.base + long(top - src.bounds.top) * src.rowBytes,
                    src.base + long(bottom - src.bounds.top) * src.rowBytes);
  // The view points into this struct's own vector. Moving a Snapshot keeps that buffer, but a
  // copied one would still point at the bytes of the first.
  snap.view.base = snap.bytes.data();
  // Only the top and bottom change; rowBytes and the left edge stay, so the usual address
  // arithmetic works on the copy. With bounds 0 to 100 and a source rectangle 90 to 120, rows 90
  // to 99 are held and row 90 sits at the base.
  snap.view.bounds.top = SInt16(top);
  snap.view.bounds.bottom = SInt16(bottom);
  return snap;
}

UInt32 blendByMask(const PixelView& dst, const PixelView& maskView, UInt32 maskValue, UInt32 result, UInt32 old) {
  const RGBColor m = RGBFromPixel(maskView, maskValue);
  if (dst.depth <= 8) {
    // An indexed pixel cannot hold a mixture, so the averaged mask picks one side; a gray of
    // exactly 0x8000 keeps the old pixel.
    const int gray = (m.red + m.green + m.blue) / 3;
    return gray < 0x8000 ? result : old;
  }
  const RGBColor a = RGBFromPixel(dst, result), b = RGBFromPixel(dst, old);
  auto mix = [](UInt16 x, UInt16 y, UInt16 maskComponent) {
    // The weight is the inverted mask, so 0 gives the new component and 65535 the old one. The two
    // weights add up to 65535, which keeps the sum within 32 unsigned bits. With x 60000, y 20000
    // and mask 16384, w is 49151 and the result 49999.
    const UInt32 w = 65535u - maskComponent;
    return UInt16((UInt32(x) * w + UInt32(y) * (65535u - w)) / 65535u);
  };
  return PixelFromRGB(dst, RGBColor{mix(a.red, b.red, m.red), mix(a.green, b.green, m.green),
                                    mix(a.blue, b.blue, m.blue)});
}

// The shared core of the copying calls other than TileBits. It narrows the area, builds the source
// column and row for each destination position, then handles each span by the first of three ways
// that fits: a raw byte move, a whole-row transfer, or pixel by pixel.
void copyPixels(const BitMap* srcBits, const BitMap* dstBits, const Rect& srcRect, const Rect& dstRect, SInt16 mode,
                RegionData area, const MaskSource& mask, const GrafPort* colorsPort) {
  if (!srcBits || !dstBits || width(srcRect) <= 0 || height(srcRect) <= 0 || width(dstRect) <= 0 ||
      height(dstRect) <= 0)
    return;
  PixelView src = ViewOf(srcBits);
  const PixelView dst = ViewOf(dstBits);
  if (!src.base || !dst.base) return;
  // This clip also guards the lookups below: columns and rows have one entry per pixel of dstRect,
  // so a position outside it would index past their ends. The next clip keeps the stores inside
  // the destination's buffer.
  area = CombineRegionData(area, RegionOfRect(dstRect), RegionOp::intersect);
  area = CombineRegionData(area, RegionOfRect(dst.bounds), RegionOp::intersect);
  if (area.empty()) return;
  Snapshot snap;
  if (sharesMemory(src, dst)) {  // the row loops read a source their stores cannot change
    snap = snapshotRows(src, srcRect);
    src = snap.view;
    if (!src.base) return;
  }
  const TransferColors colors = TransferColorsFor(dst, colorsPort);
  const int base = BaseMode(mode);
  SourceConverter convert(src, dst);
  const std::vector<int> columns = mapping(width(dstRect), srcRect.left, width(srcRect));
  const std::vector<int> rows = mapping(height(dstRect), srcRect.top, height(srcRect));
  std::vector<int> maskColumns, maskRows;
  if (mask.present) {
    maskColumns = mapping(width(dstRect), mask.rect.left, width(mask.rect));
    maskRows = mapping(height(dstRect), mask.rect.top, height(mask.rect));
  }
  // Raw bytes can be moved only when nothing changes a pixel: same size, same values, no
  // colouring, no mask, and a depth that fills whole bytes. For shallower destinations
  // bytesPerPixel is 0, and this test keeps it from being used.
  const bool plain = base == srcCopy && !colors.colorize && convert.identity() && !mask.present &&
                     width(srcRect) == width(dstRect) && height(srcRect) == height(dstRect) &&
                     (dst.depth == 8 || dst.depth == 16 || dst.depth == 32);
  const int bytesPerPixel = dst.depth / 8;
  // srcCopy in black and white takes the converted source as it is.
  const bool straight = base == srcCopy && !colors.colorize;
  // Copies into 32-bit maps without a mask run whole rows (copyrows.h).
  RowTransfer transfer;
  const bool ink = inked(src);
  // A deeper source qualifies only when no conversion is needed, since table() is null for it. A
  // 1-bit source with its own colours is left to the pixel loop, where it is converted like an
  // indexed one.
  const bool rows32 = !mask.present && (src.depth <= 8 || convert.identity()) && (src.depth != 1 || ink) &&
                      RowTransferFor(base, src.depth, convert.table(), colors, &transfer);
  for (const auto& band : area)
    for (int v = band.top; v < band.bottom; ++v) {
      const int sy = rows[std::size_t(v - dstRect.top)];
      // Rows the source does not have leave the destination as it was, as do columns outside it
      // further down.
      if (sy < src.bounds.top || sy >= src.bounds.bottom) continue;
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
        int x0 = band.xs[i], x1 = band.xs[i + 1];
        if (plain) {
          // Both ends are trimmed to the source's columns, and the destination start moves by the
          // same amount. With the source rectangle starting at -5, bounds 0 to 10 and a span 0 to
          // 20, sx0 is 0, x0 becomes 5, sx1 is 10 and x1 becomes 15.
          const int sx0 = std::max<int>(columns[std::size_t(x0 - dstRect.left)], src.bounds.left);
          x0 += sx0 - columns[std::size_t(x0 - dstRect.left)];
          const int sx1 = std::min<int>(columns[std::size_t(x1 - 1 - dstRect.left)] + 1, src.bounds.right);
          x1 = x0 + (sx1 - sx0);
          if (x1 <= x0) continue;
          std::memmove(dst.base + long(v - dst.bounds.top) * dst.rowBytes + long(x0 - dst.bounds.left) * bytesPerPixel,
                       src.base + long(sy - src.bounds.top) * src.rowBytes + long(sx0 - src.bounds.left) * bytesPerPixel,
                       std::size_t(x1 - x0) * std::size_t(bytesPerPixel));
          continue;
        }
        if (rows32) {
          UInt8* out = dst.base + long(v - dst.bounds.top) * dst.rowBytes + long(x0 - dst.bounds.left) * 4;
          const UInt8* in = src.base + long(sy - src.bounds.top) * src.rowBytes;
          // The column list is passed from the entry for x0, so its first element belongs to the
          // first output pixel.
          CopyRowSpan(RowSpan{out, in, columns.data() + (x0 - dstRect.left), x1 - x0, src.bounds.left, src.bounds.right},
                      transfer);
          continue;
        }
        for (int h = x0; h < x1; ++h) {
          const int sx = columns[std::size_t(h - dstRect.left)];
          if (sx < src.bounds.left || sx >= src.bounds.right) continue;
          UInt32 maskValue = 0;
          if (mask.present) {
            const int mh = maskColumns[std::size_t(h - dstRect.left)], mv = maskRows[std::size_t(v - dstRect.top)];
            // Point takes the vertical coordinate first. Where the mask has no pixel, the
            // destination is kept.
            if (!PtInRect(Point{SInt16(mv), SInt16(mh)}, &mask.view.bounds)) continue;
            maskValue = ReadPixel(mask.view, mh, mv);
            if (mask.view.depth == 1 && maskValue == 0) continue;
          }
          const UInt32 old = ReadPixel(dst, h, v);
          const UInt32 raw = ReadPixel(src, sx, sy);
          UInt32 result;
          // Ink is tested before the straight copy because a set bit stands for a port colour, not
          // for a value to convert.
          if (ink) result = TransferInk(base, raw != 0, old, colors);
          else if (straight) result = convert(raw);
          else result = TransferValue(base, convert(raw), old, colors);
          // A deep mask is applied after the transfer mode, mixing the mode's result with the
          // pixel that was there.
          if (mask.present && mask.view.depth > 1) result = blendByMask(dst, mask.view, maskValue, result, old);
          WritePixel(dst, h, v, result);
        }
      }
    }
  NotePixelsDrawn(dstBits, area);
}

// The area a copy into dstBits may touch: the current port's drawable area when it is the
// current port's pixel map, else everything; then the mask region.
RegionData copyArea(const BitMap* dstBits, RgnHandle maskRgn) {
  // The port is recognised by the address of its pixel map record, not by its pixels: another
  // BitMap over the same memory is not limited to the port's drawable area.
  GrafPtr port = CurrentPort();
  RegionData area = port && port->portPixMap && dstBits == static_cast<const BitMap*>(*port->portPixMap)
                        ? DrawableArea(port)
                        : RegionOfRect(Rect{-32767, -32767, 32767, 32767});
  if (maskRgn) area = CombineRegionData(area, ReadRegionData(maskRgn), RegionOp::intersect);
  return area;
}

bool isCurrentPortBits(const BitMap* dstBits) {
  GrafPtr port = CurrentPort();
  return port && port->portPixMap && dstBits == static_cast<const BitMap*>(*port->portPixMap);
}

}  // namespace

void StdBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
  GrafPtr port = CurrentPort();
  if (!port || !srcRect || !dstRect) return;
  // When the recorder takes the call, no pixels are drawn.
  if (RecordBitsCall(port, srcBits, *srcRect, *dstRect, mode, maskRgn)) return;
  const BitMap* dstBits = *port->portPixMap;
  copyPixels(srcBits, dstBits, *srcRect, *dstRect, mode, copyArea(dstBits, maskRgn), MaskSource{}, port);
}

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
              RgnHandle maskRgn) {
  if (!srcBits || !dstBits || !srcRect || !dstRect) return;
  if (isCurrentPortBits(dstBits)) {
    // The procedure is given no destination, which is why this route serves only the current
    // port's own pixel map. A port without procs, or without a bitsProc, uses StdBits.
    const CQDProcs* procs = CurrentPort()->grafProcs;
    (procs && procs->bitsProc ? procs->bitsProc : StdBits)(srcBits, srcRect, dstRect, mode, maskRgn);
    return;
  }
  copyPixels(srcBits, dstBits, *srcRect, *dstRect, mode, copyArea(dstBits, maskRgn), MaskSource{}, CurrentPort());
}

void TileBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect) {
  GrafPtr port = CurrentPort();
  if (!port || !port->portPixMap || !srcBits || !srcRect || !dstRect) return;
  const int w = width(*srcRect), h = height(*srcRect);
  const BitMap* dstBits = *port->portPixMap;
  const PixelView src = ViewOf(srcBits), dst = ViewOf(dstBits);
  Rect inside{};
  // The whole tile must lie inside the source's bounds, which lets the loops below read it without
  // checking each pixel. A source starting at the destination's own base is turned away, as no
  // snapshot is taken here.
  if (w <= 0 || h <= 0 || !src.base || !dst.base || src.base == dst.base || !SectRect(srcRect, &src.bounds, &inside) ||
      !EqualRect(&inside, srcRect))
    return;
  RegionData area = CombineRegionData(DrawableArea(port), RegionOfRect(*dstRect), RegionOp::intersect);
  area = CombineRegionData(area, RegionOfRect(dst.bounds), RegionOp::intersect);
  if (area.empty()) return;
  SourceConverter convert(src, dst);
  const bool rowcopy = convert.identity() && (dst.depth == 8 || dst.depth == 16 || dst.depth == 32);
  const int bytesPerPixel = dst.depth / 8;
  // For a straight copy, each source row is laid side by side across the whole width once (by
  // doubling), and the spans are copied out of that row: small tiles cost no more than large ones.
  const std::size_t tileBytes = std::size_t(w) * std::size_t(bytesPerPixel);
  const std::size_t rowBytes = std::size_t(width(*dstRect)) * std::size_t(bytesPerPixel);
  // The extra tileBytes make room for the first copy, which lays down a full tile even when
  // dstRect is narrower: a 64-pixel tile over 10 pixels at 4 bytes needs 256 bytes, though the row
  // itself is 40.
  std::vector<UInt8> row(rowcopy ? rowBytes + tileBytes : 0);
  int rowOf = -1;
  for (const auto& band : area)
    for (int v = band.top; v < band.bottom; ++v) {
      // The pattern is anchored to dstRect, not to the clipped area, so a partial redraw lines up
      // with what is already there. The clip keeps v at or below dstRect's top edge, so the
      // remainder is not negative: top 2, height 8 and v 19 rows down give 2 + 3 = 5.
      const int sy = srcRect->top + (v - dstRect->top) % h;
      UInt8* to = dst.base + long(v - dst.bounds.top) * dst.rowBytes;
      if (rowcopy && rowOf != sy) {
        std::memcpy(row.data(), src.base + long(sy - src.bounds.top) * src.rowBytes +
                                    long(srcRect->left - src.bounds.left) * bytesPerPixel, tileBytes);
        // With a 12-byte tile and a 100-byte row, the filled part grows 12, 24, 48, 96, and the
        // last copy is cut to 4 bytes.
        for (std::size_t filled = tileBytes; filled < rowBytes; filled *= 2)
          std::memcpy(row.data() + filled, row.data(), std::min(filled, rowBytes - filled));
        rowOf = sy;
      }
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
        const int x0 = band.xs[i], x1 = band.xs[i + 1];
        if (rowcopy) {
          std::memcpy(to + long(x0 - dst.bounds.left) * bytesPerPixel,
                      row.data() + std::size_t(x0 - dstRect->left) * std::size_t(bytesPerPixel),
                      std::size_t(x1 - x0) * std::size_t(bytesPerPixel));
          continue;
        }
        for (int x = x0; x < x1; ++x)
          WritePixel(dst, x, v, convert(ReadPixel(src, srcRect->left + (x - dstRect->left) % w, sy)));
      }
    }
  NotePixelsDrawn(dstBits, area);
}

void CopyBitsUnclipped(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect,
                       SInt16 mode) {
  if (!srcRect || !dstRect) return;
  // The area is all of dstRect, which copyPixels still cuts to the destination's bounds.
  copyPixels(srcBits, dstBits, *srcRect, *dstRect, mode, RegionOfRect(*dstRect), MaskSource{}, nullptr);
}

void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
                  const Rect* maskRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
  if (!srcBits || !dstBits || !srcRect || !dstRect) return;
  MaskSource mask;
  // Without both the mask and its rectangle, the copy runs unmasked.
  if (maskBits && maskRect) mask = MaskSource{ViewOf(maskBits), *maskRect, true};
  copyPixels(srcBits, dstBits, *srcRect, *dstRect, mode, copyArea(dstBits, maskRgn), mask, CurrentPort());
}

void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* maskRect, const Rect* dstRect) {
  CopyDeepMask(srcBits, maskBits, dstBits, srcRect, maskRect, dstRect, srcCopy, nullptr);
}

void ScrollRect(const Rect* r, SInt16 dh, SInt16 dv, RgnHandle updateRgn) {
  GrafPtr port = CurrentPort();
  if (!port || !r) {
    if (updateRgn) SetEmptyRgn(updateRgn);
    return;
  }
  const RegionData area = CombineRegionData(RegionOfRect(*r), DrawableArea(port), RegionOp::intersect);
  // Keeps only places whose source pixel was itself drawable, so pixels from hidden parts are not
  // dragged into view. Scrolling a fully drawable 0 to 100 down by 10 moves into 10 to 100 and
  // vacates 0 to 10; an offset larger than r leaves this empty and vacates everything.
  const RegionData moved = CombineRegionData(OffsetRegionData(area, dh, dv), area, RegionOp::intersect);
  Rect dst = *r;
  OffsetRect(&dst, dh, dv);
  const BitMap* bits = *port->portPixMap;
  // Source and destination are one map, so copyPixels reads from its snapshot. The null port keeps
  // the current fore and back colours from affecting the moved pixels.
  copyPixels(bits, bits, *r, dst, srcCopy, moved, MaskSource{}, nullptr);
  const RegionData vacated = CombineRegionData(area, moved, RegionOp::subtract);
  // Erasing must follow the copy, since the vacated part can hold pixels that were still to be
  // moved.
  PaintArea(port, vacated, port->bkPat, patCopy);
  if (updateRgn && !WriteRegionData(updateRgn, vacated)) SetQDError(memFullErr);
}
