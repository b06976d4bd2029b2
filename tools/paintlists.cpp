// Reading patterns and brush shapes from a project's lists.
#include "tools/paintlists.h"

#include <algorithm>

#include "platform/core/memory.h"

namespace {

long handlebytes(Handle h) { return h && *h ? long(GetHandleSize(h)) : 0; }

int countword(Handle h) {
  const auto* b = reinterpret_cast<const UInt8*>(*h);
  return (b[0] << 8) | b[1];
}

// The count must be at least 1: std::clamp is undefined when its upper bound lies below its lower
// one, so callers leave first on an empty list.
int clampedindex(SInt16 number, int count) { return std::clamp(int(number), 0, count - 1); }

}  // namespace

Pattern patternof(Handle patterns, SInt16 number) {
  Pattern pat{};
  std::fill(std::begin(pat.pat), std::end(pat.pat), UInt8(0xFF));
  const long size = handlebytes(patterns);
  if (size < 2 + 8) return pat;
  // The stored count is cut to what the bytes can hold: in 42 bytes a count of 40 becomes (42 - 2)
  // / 8 = 5, so the read stays inside the handle.
  const int count = std::min<long>(countword(patterns), (size - 2) / 8);
  if (count <= 0) return pat;
  const auto* from = reinterpret_cast<const UInt8*>(*patterns) + 2 + 8 * clampedindex(number, count);
  std::copy(from, from + 8, pat.pat);
  return pat;
}

brushmask brushof(Handle brushes, SInt16 number) {
  brushmask mask{};
  mask[0] = 0x80;
  const long size = handlebytes(brushes);
  if (size >= 32 && size % 32 == 0) {
    const auto* from = reinterpret_cast<const UInt8*>(*brushes) + 32 * clampedindex(number, int(size / 32));
    std::copy(from, from + 32, mask.begin());
    return mask;
  }
  if (size < 2 + 8) return mask;
  const int count = std::min<long>(countword(brushes), (size - 2) / 8);
  if (count <= 0) return mask;
  const auto* from = reinterpret_cast<const UInt8*>(*brushes) + 2 + 8 * clampedindex(number, count);
  mask = {};
  // Each 8-bit row goes into the left byte of its two-byte row (row 3 into byte 6); the right
  // bytes and the lower eight rows stay 0.
  for (int row = 0; row < 8; ++row) mask[size_t(2 * row)] = from[row];
  return mask;
}
