// The picture format: opcode skip rules, PackBits, and regions in their packed form.
#include "platform/core/draw/pictformat.h"

#include "platform/core/bigendian.h"

#include <algorithm>
#include <cstring>

namespace pictformat {

Skip ReservedSkip(UInt16 op) {
  // Both bounds are included.
  auto in = [op](UInt16 lo, UInt16 hi) { return op >= lo && op <= hi; };
  if (in(0x17, 0x19) || in(0x3D, 0x3F) || in(0x4D, 0x4F) || in(0x5D, 0x5F) || in(0x7D, 0x7F) || in(0x8D, 0x8F) ||
      in(0xB0, 0xCF) || in(0x8000, 0x80FF))
    return {SkipKind::fixed, 0};
  if (in(0x24, 0x27) || op == 0x2F || in(0x92, 0x97) || in(0x9C, 0x9F) || in(0xA2, 0xAF) || op == opLineJustify ||
      op == opGlyphState || op == opFontName)
    return {SkipKind::word, 0};
  if (in(0x35, 0x37) || in(0x45, 0x47) || in(0x55, 0x57)) return {SkipKind::fixed, 8};
  if (in(0x65, 0x67)) return {SkipKind::fixed, 12};
  if (in(0x6D, 0x6F)) return {SkipKind::fixed, 4};
  if (in(0x75, 0x77)) return {SkipKind::polygon, 0};
  if (in(0x85, 0x87)) return {SkipKind::region, 0};
  if (in(0xD0, 0xFE) || op >= 0x8100) return {SkipKind::longword, 0};
  // The high byte gives the number of data words: 0x0C00 skips 24 bytes, and 0x01FF skips 2.
  // Opcodes above 0xFF have all been answered once this line is passed.
  if (in(0x100, 0x7FFF)) return {SkipKind::fixed, Size(op >> 8) * 2};
  // Opcodes the reader knows carry fixed-size state it does not keep.
  switch (op) {
    case opSpExtra: return {SkipKind::fixed, 4};
    case opPnLocHFrac:
    case opChExtra: return {SkipKind::fixed, 2};
    case opHiliteMode:
    case opDefHilite:
    case opNop: return {SkipKind::fixed, 0};
    case opTxRatio: return {SkipKind::fixed, 8};
    // Tells the caller that no skip rule exists for this opcode.
    default: return {SkipKind::none, -1};
  }
}

bool UnpackBits(const UInt8* in, Size inSize, UInt8* out, Size outSize, int unit) {
  Size i = 0, o = 0;
  // The output size ends the loop, so input left over is no error. Output written before a failure
  // stays in the buffer.
  while (o < outSize) {
    if (i >= inSize) return false;
    const SInt8 n = SInt8(in[i++]);
    // -128 is a filler byte that produces nothing.
    if (n == -128) continue;
    if (n >= 0) {
      // A control byte of 2 is followed by 3 literal units, which is 6 bytes when unit is 2.
      const Size bytes = (Size(n) + 1) * unit;
      // A record that would cross the end of the output fails as a whole instead of being cut.
      if (i + bytes > inSize || o + bytes > outSize) return false;
      std::memcpy(out + o, in + i, std::size_t(bytes));
      i += bytes;
      o += bytes;
    } else {
      // A control byte of 0xFE is -2 and repeats the next unit 3 times.
      const Size count = 1 - Size(n);
      if (i + unit > inSize || o + count * unit > outSize) return false;
      for (Size k = 0; k < count; ++k, o += unit) std::memcpy(out + o, in + i, std::size_t(unit));
      i += unit;
    }
  }
  return true;
}

void PackBits(const UInt8* in, Size size, int unit, std::string* out) {
  // Bytes beyond the last whole unit are not packed, so size should be a multiple of unit.
  const Size units = size / unit;
  auto same = [&](Size a, Size b) { return std::memcmp(in + a * unit, in + b * unit, std::size_t(unit)) == 0; };
  Size u = 0;
  while (u < units) {
    Size run = 1;
    while (u + run < units && run < 128 && same(u, u + run)) ++run;
    if (run >= 2) {
      // A run of 5 is written as -4. The cap of 128 gives -127 at the lowest, so the filler value
      // -128 is never produced.
      out->push_back(char(SInt8(1 - run)));
      out->append(reinterpret_cast<const char*>(in + u * unit), std::size_t(unit));
      u += run;
      continue;
    }
    // Literals up to the next pair of equal units.
    Size lit = 1;
    while (u + lit < units && lit < 128 && !(u + lit + 1 < units && same(u + lit, u + lit + 1))) ++lit;
    // For the units A B C C, lit stops at 2 and the code is 1; C C then becomes a run. The cap of
    // 128 keeps the code at 127 or less, which reads as a literal.
    out->push_back(char(lit - 1));
    out->append(reinterpret_cast<const char*>(in + u * unit), std::size_t(lit * unit));
    u += lit;
  }
}

namespace {

// Ends the positions of one line and also the whole list of lines.
constexpr SInt16 kLineEnd = 0x7FFF;

// The symmetric difference of two sorted boundary lists.
std::vector<int> toggled(const std::vector<int>& a, const std::vector<int>& b) {
  // Both lists must ascend. {10, 20} with {20, 30} gives {10, 30}: a position in both cancels out.
  // Toggling the same list twice restores the first, which lets the reader undo what the writer
  // did.
  std::vector<int> out;
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

Rect readRect(const UInt8* p) { return Rect{getbe16s(p), getbe16s(p + 2), getbe16s(p + 4), getbe16s(p + 6)}; }

}  // namespace

bool ReadPackedRegion(const UInt8* data, Size size, RegionData* region, Size* used) {
  if (size < 10) return false;
  // The size counts its own 2 bytes and the box's 8, so 10 means a region with no lines.
  const Size rgnSize = getbe16(data);
  if (rgnSize < 10 || rgnSize > size) return false;
  *used = rgnSize;
  const Rect box = readRect(data + 2);
  // Only this form takes its shape from the box; otherwise the lines alone decide. An empty box is
  // accepted as an empty region.
  if (rgnSize == 10) {
    *region = box.top < box.bottom && box.left < box.right ? RegionOfRect(box) : RegionData{};
    return true;
  }
  RowSpans spans;
  RegionData out;
  // The boundaries in force from lastV down to the next line.
  std::vector<int> current;
  int lastV = 0;
  bool haveLine = false;
  Size at = 10;
  auto word = [&](SInt16* w) {
    // Bounded by the region's own size, not the buffer's, so data following the region is not
    // taken for lines.
    if (at + 2 > rgnSize) return false;
    *w = getbe16s(data + at);
    at += 2;
    return true;
  };
  for (;;) {
    SInt16 v;
    if (!word(&v)) return false;
    if (v == kLineEnd) break;
    if (haveLine && v <= lastV) return false;
    std::vector<int> line;
    for (;;) {
      SInt16 h;
      if (!word(&h)) return false;
      if (h == kLineEnd) break;
      // Strict order is what toggled needs from its inputs.
      if (!line.empty() && h <= line.back()) return false;
      line.push_back(h);
    }
    if (haveLine && !current.empty()) out.push_back(RegionBand{lastV, v, current});
    current = toggled(current, line);
    // An odd count would leave a span without its right edge.
    if (current.size() % 2 != 0) return false;
    lastV = v;
    haveLine = true;
  }
  if (!current.empty()) return false;  // the last line must close every span
  *region = CombineRegionData(out, {}, RegionOp::unite);
  return true;
}

void AppendPackedRegion(const RegionData& region, std::string* out) {
  const Rect box = BoundsOfRegionData(region);
  std::string body;
  // An empty region or a single rectangle is told by the box alone, so body stays empty.
  const bool rectangular = region.size() == 1 && region[0].xs.size() == 2;
  if (!region.empty() && !rectangular) {
    std::vector<int> above;
    int lastBottom = region.front().top;
    auto line = [&](int v, const std::vector<int>& xs) {
      const std::vector<int> flips = toggled(above, xs);
      // Touching bands with equal spans need no line between them.
      if (flips.empty()) return;
      appendbe16(&body, UInt16(v));
      for (int h : flips) appendbe16(&body, UInt16(h));
      appendbe16(&body, UInt16(kLineEnd));
      above = xs;
    };
    for (const RegionBand& band : region) {
      // A gap needs its own line that closes the spans above it: bands 0 to 5 and 8 to 12 give
      // lines at 0, 5, 8 and 12.
      if (band.top != lastBottom) line(lastBottom, {});
      line(band.top, band.xs);
      lastBottom = band.bottom;
    }
    // Closes the last band, without which ReadPackedRegion refuses the data.
    line(lastBottom, {});
    appendbe16(&body, UInt16(kLineEnd));
  }
  appendbe16(out, UInt16(std::min<std::size_t>(10 + body.size(), 0xFFFF)));
  for (SInt16 w : {box.top, box.left, box.bottom, box.right}) appendbe16(out, UInt16(w));
  out->append(body);
}

}  // namespace pictformat
