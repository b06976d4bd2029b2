// Whole-row copy loops: each span is read, combined and written in one pass with no call per pixel.
#include "platform/gui/draw/copyrows.h"

#include <cstring>

namespace {

constexpr UInt32 kRGB = 0xFFFFFFu;

UInt32 load32(const UInt8* row, int column) {
  UInt32 value;
  std::memcpy(&value, row + 4 * long(column), 4);
  return value & kRGB;
}

// One component of a blend, as the arithmetic transfer modes compute it. The sum is below
// 255 * 65536, where (n + 1 + (n >> 16)) >> 16 is exactly n / 65535 and vectorises as a division
// does not.
[[gnu::always_inline]] inline UInt32 mix(UInt32 a, UInt32 b, UInt32 weight) {
  const UInt32 n = a * weight + b * (65535u - weight);
  return (n + 1 + (n >> 16)) >> 16;
}

[[gnu::always_inline]] inline UInt32 blendPixel(UInt32 s, UInt32 d, const UInt32* w) {
  return (mix((s >> 16) & 255, (d >> 16) & 255, w[0]) << 16) | (mix((s >> 8) & 255, (d >> 8) & 255, w[1]) << 8) |
         mix(s & 255, d & 255, w[2]);
}

// The span's loop for one way of reading the source and one mode; `value` turns a source column
// into the destination value before the mode meets the destination.
template <bool Blend, typename Value>
void copySpan(const RowSpan& span, const UInt32* weight, Value value) {
  for (int i = 0; i < span.count; ++i) {
    const int sx = span.columns[i];
    if (sx < span.srcLeft || sx >= span.srcRight) continue;
    const UInt32 s = value(sx - span.srcLeft);
    UInt8* out = span.dst + 4 * long(i);
    const UInt32 result = Blend ? blendPixel(s, load32(out, 0), weight) : s;
    std::memcpy(out, &result, 4);
  }
}

// An unscaled span wholly inside the source: one straight pass the compiler vectorises.
template <bool Blend>
void copyRun(UInt8* out, const UInt8* row, int count, const UInt32* weight) {
  const UInt32 w[3] = {weight[0], weight[1], weight[2]};
  for (int i = 0; i < count; ++i) {
    UInt32 s;
    UInt32 d;
    std::memcpy(&s, row + 4 * i, 4);
    std::memcpy(&d, out + 4 * i, 4);
    const UInt32 result = Blend ? blendPixel(s & kRGB, d & kRGB, w) : s & kRGB;
    std::memcpy(out + 4 * i, &result, 4);
  }
}

// 1-bit sources: each bit picks its rule.
void copyInk(const RowSpan& span, const InkRule* rules) {
  for (int i = 0; i < span.count; ++i) {
    const int sx = span.columns[i];
    if (sx < span.srcLeft || sx >= span.srcRight) continue;
    const int x = sx - span.srcLeft;
    const InkRule& rule = rules[(span.src[x >> 3] >> (7 - (x & 7))) & 1];
    if (rule.kind == InkRule::keep) continue;
    UInt8* out = span.dst + 4 * long(i);
    const UInt32 result = ApplyInkRule(rule, load32(out, 0), kRGB);
    std::memcpy(out, &result, 4);
  }
}

bool isRun(const RowSpan& span) {
  return span.count > 0 && span.columns[0] >= span.srcLeft && span.columns[span.count - 1] < span.srcRight &&
         span.columns[span.count - 1] - span.columns[0] == span.count - 1;
}

template <typename Value>
void copySpan(const RowSpan& span, const RowTransfer& transfer, Value value) {
  if (transfer.blend) copySpan<true>(span, transfer.weight, value);
  else copySpan<false>(span, transfer.weight, value);
}

}  // namespace

void CopyRowSpan(const RowSpan& span, const RowTransfer& transfer) {
  const UInt8* row = span.src;
  if (transfer.srcDepth == 1) {
    copyInk(span, transfer.ink);
  } else if (transfer.srcDepth == 8) {
    const UInt32* table = transfer.table;
    copySpan(span, transfer, [row, table](int x) { return table[row[x]] & kRGB; });
  } else if (isRun(span)) {
    const UInt8* first = row + 4 * long(span.columns[0] - span.srcLeft);
    if (transfer.blend) copyRun<true>(span.dst, first, span.count, transfer.weight);
    else copyRun<false>(span.dst, first, span.count, transfer.weight);
  } else {
    copySpan(span, transfer, [row](int x) { return load32(row, x); });
  }
}
