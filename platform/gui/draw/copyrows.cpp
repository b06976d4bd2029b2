// Whole-row copy loops: each span is read, combined and written in one pass, with the mode and
// the way of reading the source fixed for the loop, so the compiler vectorises it.
#include "platform/gui/draw/copyrows.h"

#include <algorithm>
#include <cstring>

// The loops are built for the baseline and for AVX2, one chosen when the library loads. Clang
// names the chosen entry apart from the plain declaration other files call, so it builds one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ROW_LOOPS [[gnu::target_clones("avx2", "default")]]
#else
#define ROW_LOOPS
#endif

// A copy's source never shares memory with its destination (CopyBits copies such a source
// first), so the loops' stores cannot change what later pixels read.
#if defined(__clang__)
#define NO_OVERLAP _Pragma("clang loop vectorize(assume_safety)")
// Loops the baseline build cannot vectorise (gathers) stay scalar; that is not worth a warning.
#pragma clang diagnostic ignored "-Wpass-failed"
#elif defined(__GNUC__)
#define NO_OVERLAP _Pragma("GCC ivdep")
#else
#define NO_OVERLAP
#endif

namespace {

constexpr UInt32 kRGB = 0xFFFFFFu;
constexpr int kPlain = -1;  // srcCopy of the values as they are: no reading of the destination

[[gnu::always_inline]] inline UInt32 load32(const UInt8* at) {
  UInt32 value;
  std::memcpy(&value, at, 4);
  return value & kRGB;
}

[[gnu::always_inline]] inline void store32(UInt8* at, UInt32 value) { std::memcpy(at, &value, 4); }

// Ways of reading the source: the destination value for pixel i of the span.
struct Run32 {
  const UInt8* first;
  UInt32 operator()(int i) const { return load32(first + 4 * long(i)); }
};
struct Mapped32 {
  const UInt8* row;
  const int* columns;
  int left;  // the row's first column
  UInt32 operator()(int i) const { return load32(row + 4 * long(columns[i] - left)); }
};
struct Run8 {
  const UInt8* first;
  const UInt32* table;
  UInt32 operator()(int i) const { return table[first[i]] & kRGB; }
};
struct Mapped8 {
  const UInt8* row;
  const int* columns;
  int left;
  const UInt32* table;
  UInt32 operator()(int i) const { return table[row[columns[i] - left]] & kRGB; }
};
// 1-bit sources in the arithmetic modes: a set bit counts as the fore colour, a clear one as the back.
struct MappedInk {
  const UInt8* row;
  const int* columns;
  int left;
  UInt32 fore, back;
  UInt32 operator()(int i) const {
    const int x = columns[i] - left;
    return (row[x >> 3] >> (7 - (x & 7))) & 1 ? fore : back;
  }
};

// How a destination value s meets the destination's d in Mode: kPlain, a boolean op (srcCopy..
// srcBic, the value rule's op) or an arithmetic mode.
template <int Mode>
[[gnu::always_inline]] inline UInt32 meet(const RowTransfer& t, UInt32 s, UInt32 d) {
  if constexpr (Mode == kPlain) {
    return s;
  } else if constexpr (Mode < blend) {
    ValueRule rule = t.values;
    rule.op = Mode;
    return ApplyValueRule(rule, s, d);
  } else if constexpr (Mode == transparent) {
    return s == t.back ? d : s;
  } else if constexpr (Mode == hilite) {
    if (s == t.back) return d;
    return d == t.back ? t.hilite : d == t.hilite ? t.back : d;
  } else {
    UInt32 out = 0;
    for (int c = 0; c < 3; ++c) {
      const int shift = 16 - 8 * c;
      out |= ArithmeticComponent(Mode, (s >> shift) & 255, (d >> shift) & 255, t.weight[c], t.limit[c], 255) << shift;
    }
    return out;
  }
}

template <int Mode, typename Source>
[[gnu::always_inline]] inline void copyPixels(UInt8* out, int count, Source source, const RowTransfer& transfer) {
  const RowTransfer t = transfer;  // a local copy: the stores cannot touch it, so it stays in registers
  NO_OVERLAP
  for (int i = 0; i < count; ++i) {
    UInt8* at = out + 4 * long(i);
    store32(at, meet<Mode>(t, source(i), load32(at)));
  }
}

template <typename Source>
[[gnu::always_inline]] inline void copyFrom(UInt8* out, int count, Source source, const RowTransfer& t) {
  if (t.plain) return copyPixels<kPlain>(out, count, source, t);
  if (t.mode < blend) {
    switch (t.values.op) {
      case srcOr: return copyPixels<srcOr>(out, count, source, t);
      case srcXor: return copyPixels<srcXor>(out, count, source, t);
      case srcBic: return copyPixels<srcBic>(out, count, source, t);
      default: return copyPixels<srcCopy>(out, count, source, t);
    }
  }
  switch (t.mode) {
    case blend: return copyPixels<blend>(out, count, source, t);
    case addPin: return copyPixels<addPin>(out, count, source, t);
    case addOver: return copyPixels<addOver>(out, count, source, t);
    case subPin: return copyPixels<subPin>(out, count, source, t);
    case transparent: return copyPixels<transparent>(out, count, source, t);
    case addMax: return copyPixels<addMax>(out, count, source, t);
    case subOver: return copyPixels<subOver>(out, count, source, t);
    case adMin: return copyPixels<adMin>(out, count, source, t);
    case hilite: return copyPixels<hilite>(out, count, source, t);
    default: return;
  }
}

// 1-bit sources in the boolean modes: each bit picks its rule as a step d -> (d & keep) ^ flip,
// so the loops do not branch on it. A kept pixel keeps all its bits.
struct InkStep {
  UInt32 keep, flip;
};
InkStep stepOf(const InkRule& rule) {
  switch (rule.kind) {
    case InkRule::replace: return {0, rule.value};
    case InkRule::invert: return {kRGB, kRGB};
    default: return {~0u, 0};
  }
}

[[gnu::always_inline]] inline void inkPixel(UInt8* at, const InkStep& step) {
  UInt32 d;
  std::memcpy(&d, at, 4);
  store32(at, (d & step.keep) ^ step.flip);
}

void copyInk(UInt8* out, int count, const UInt8* row, const int* columns, int left, const InkRule* rules) {
  const InkStep steps[2] = {stepOf(rules[0]), stepOf(rules[1])};
  for (int i = 0; i < count; ++i) {
    const int x = columns[i] - left;
    inkPixel(out + 4 * long(i), steps[(row[x >> 3] >> (7 - (x & 7))) & 1]);
  }
}

// An unscaled run (text, icons): a source byte whose bits all keep their pixels is passed over whole.
void copyInkRun(UInt8* out, int count, const UInt8* row, int start, const InkRule* rules) {
  const InkStep steps[2] = {stepOf(rules[0]), stepOf(rules[1])};
  const bool keepsClear = rules[0].kind == InkRule::keep, keepsSet = rules[1].kind == InkRule::keep;
  for (int i = 0; i < count;) {
    const int x = start + i, bit = x & 7, n = std::min(8 - bit, count - i);
    const UInt8 byte = row[x >> 3];
    if (!((byte == 0 && keepsClear) || (byte == 0xFF && keepsSet)))
      for (int k = 0; k < n; ++k) inkPixel(out + 4 * long(i + k), steps[(byte >> (7 - bit - k)) & 1]);
    i += n;
  }
}

}  // namespace

bool RowTransferFor(int baseMode, int srcDepth, const UInt32* table, const TransferColors& colors, RowTransfer* out) {
  if (colors.view.depth != 32 || (srcDepth != 1 && srcDepth != 8 && srcDepth != 32)) return false;
  if (srcDepth == 8 && !table) return false;
  RowTransfer t;
  t.srcDepth = srcDepth;
  t.mode = baseMode;
  t.table = table;
  t.fore = colors.fore;
  t.back = colors.back;
  t.hilite = colors.hilitePixel;
  const RGBColor& op = colors.opColor;
  const UInt32 weight[3] = {op.red, op.green, op.blue};
  for (int c = 0; c < 3; ++c) {
    t.weight[c] = weight[c];
    t.limit[c] = weight[c] >> 8;
  }
  if (srcDepth == 1) {
    if (baseMode == hilite) return false;
    if (!IsArithmeticMode(baseMode) &&
        !(InkRuleFor(baseMode, false, colors, &t.ink[0]) && InkRuleFor(baseMode, true, colors, &t.ink[1])))
      return false;
  } else if (!IsArithmeticMode(baseMode)) {
    t.values = ValueRuleFor(baseMode, colors);
    t.plain = baseMode == srcCopy && !colors.colorize;
  }
  *out = t;
  return true;
}

namespace {

ROW_LOOPS void copyspan(const RowSpan& span, const RowTransfer& transfer) {
  // Columns never decrease, so those inside the source row are one stretch of the span.
  int first = 0, last = span.count;
  while (first < last && span.columns[first] < span.srcLeft) ++first;
  while (last > first && span.columns[last - 1] >= span.srcRight) --last;
  if (first >= last) return;
  UInt8* out = span.dst + 4 * long(first);
  const int count = last - first;
  const int* columns = span.columns + first;
  const int start = columns[0] - span.srcLeft;
  const bool run = columns[count - 1] - columns[0] == count - 1;
  const UInt8* row = span.src;
  const int left = span.srcLeft;
  switch (transfer.srcDepth) {
    case 1:
      if (!IsArithmeticMode(transfer.mode))
        return run ? copyInkRun(out, count, row, start, transfer.ink) : copyInk(out, count, row, columns, left, transfer.ink);
      return copyFrom(out, count, MappedInk{row, columns, left, transfer.fore, transfer.back}, transfer);
    case 8:
      if (run) return copyFrom(out, count, Run8{row + start, transfer.table}, transfer);
      return copyFrom(out, count, Mapped8{row, columns, left, transfer.table}, transfer);
    default:
      if (run) return copyFrom(out, count, Run32{row + 4 * long(start)}, transfer);
      return copyFrom(out, count, Mapped32{row, columns, left}, transfer);
  }
}

}  // namespace

// The clones stay behind a plain function: clang names their dispatcher apart from it, so
// callers in other files would find no definition.
void CopyRowSpan(const RowSpan& span, const RowTransfer& transfer) { copyspan(span, transfer); }
