// Writing pictures of version 2: the header, aligned opcodes, regions and bitmaps.
#include "platform/core/draw/pictwriter.h"

#include "platform/core/bigendian.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/pictformat.h"
#include "platform/core/draw/pixmap.h"

#include <cstring>
#include <vector>

using namespace pictformat;

// Builds a picture as a growing byte string in big-endian order. BeginPictureBytes clears the
// string and lays down the fixed start, drawing opcodes are appended after it, and EndPictureBytes
// closes the stream and goes back to fill in the size, so the calls must come in that order on one
// string. The string is the only state, and its length decides the padding before an opcode.
// AppendPictBits turns a rectangle of a bitmap into a bits opcode: it picks a layout from the
// depth, then rebuilds and packs the pixels row by row.
void AppendPictRect(const Rect& r, std::string* out) {
  for (SInt16 w : {r.top, r.left, r.bottom, r.right}) appendbe16(out, UInt16(w));
}

void AppendPictColor(const RGBColor& c, std::string* out) {
  appendbe16(out, c.red);
  appendbe16(out, c.green);
  appendbe16(out, c.blue);
}

void BeginPictureBytes(const Rect& frame, std::string* out) {
  out->clear();
  // Holds the place of picSize, which EndPictureBytes overwrites at offset 0 once the length is
  // known.
  appendbe16(out, 0);
  AppendPictRect(frame, out);
  appendbe16(out, opVersion);
  appendbe16(out, 0x02FF);
  appendbe16(out, opHeader);
  appendbe16(out, 0xFFFE);
  appendbe16(out, 0);
  appendbe32(out, kSeventyTwoDpi);
  appendbe32(out, kSeventyTwoDpi);
  AppendPictRect(frame, out);
  appendbe32(out, 0);
}

void AppendPictOp(UInt16 op, std::string* out) {
  // The string starts with the picture, so its length is the offset: after 15 bytes one pad byte
  // brings the opcode to offset 16.
  if (out->size() & 1) out->push_back('\0');
  appendbe16(out, op);
}

void EndPictureBytes(std::string* out) {
  AppendPictOp(opEndPic, out);
  // Taken after the end opcode so that it is counted; a picture of 70000 bytes stores 4464.
  putbe16(out->data(), UInt16(out->size() & 0xFFFF));
}

namespace {

// One row of an indexed source rectangle, most significant bits first.
std::vector<UInt8> indexedRow(const PixelView& view, const Rect& src, int v, int depth) {
  const int width = src.right - src.left;
  std::vector<UInt8> row(std::size_t(PixelRowBytes(depth, width)), 0);
  for (int x = 0; x < width; ++x) {
    const int bit = x * depth;
    // Pixel 3 at depth 4 starts at bit 12, so it lands in byte 1 with shift 8 - 4 - 4 = 0, the low
    // half. ORing works because the row starts zeroed.
    row[std::size_t(bit >> 3)] |= UInt8(ReadPixel(view, src.left + x, v) << (8 - depth - (bit & 7)));
  }
  return row;
}

// Fetches the whole 32-bit word, because ReadPixel masks off the top byte that holds alpha. There
// is no bounds check here, so h and v must lie inside the view.
UInt32 directPixel(const PixelView& view, int h, int v) {
  const UInt8* at = view.base + long(v - view.bounds.top) * view.rowBytes + long(h - view.bounds.left) * 4;
  UInt32 p;
  std::memcpy(&p, at, 4);
  return p;
}

void appendRowCount(Size rowBytes, Size count, std::string* out) {
  // The width of the count follows the unpacked row size, not the count itself: 252 row bytes give
  // a two-byte count even when the row packs to 10.
  if (rowBytes > 250)
    appendbe16(out, UInt16(count));
  else
    appendbe8(out, UInt32(count));
}

void appendPixMapFields(int rowBytes, const Rect& bounds, int packType, int depth, int cmpCount, std::string* out) {
  appendbe16(out, UInt16(rowBytes | 0x8000));
  AppendPictRect(bounds, out);
  appendbe16(out, 0);  // version
  appendbe16(out, UInt16(packType));
  appendbe32(out, 0);  // packSize
  appendbe32(out, kSeventyTwoDpi);
  appendbe32(out, kSeventyTwoDpi);
  appendbe16(out, depth >= 16 ? 16 : 0);
  appendbe16(out, UInt16(depth));
  appendbe16(out, UInt16(cmpCount));
  appendbe16(out, UInt16(depth == 32 ? 8 : depth == 16 ? 5 : depth));
  appendbe32(out, 0);  // planeBytes
  appendbe32(out, 0);  // table
  appendbe32(out, 0);  // reserved
}

}  // namespace

void AppendPictBits(const BitMap* bits, const Rect& src, const Rect& dst, SInt16 mode, const RegionData* mask,
                    bool withAlpha, std::string* out) {
  const PixelView view = ViewOf(bits);
  const int depth = view.depth, width = src.right - src.left, height = src.bottom - src.top;
  const bool direct = depth >= 16;
  const int cmpCount = depth == 32 && withAlpha ? 4 : 3;
  // Direct rows get no padding: 5 pixels of 16 bits make 10 bytes, where PixelRowBytes would give
  // 12.
  const Size rowBytes = direct ? Size(width) * (depth / 8) : PixelRowBytes(depth, width);
  // Only the source rectangle is stored, moved to origin 0, 0, so the source written further down
  // is the whole stored bitmap.
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  const Rect whole = bounds;
  AppendPictOp(direct ? (mask ? opDirectBitsRgn : opDirectBitsRect) : (mask ? opPackBitsRgn : opPackBitsRect), out);
  if (direct) {
    appendbe32(out, 0xFF);
    appendPixMapFields(int(rowBytes), bounds, depth == 32 ? 4 : 3, depth, direct ? cmpCount : 1, out);
  } else if (IsPixMap(bits)) {
    appendPixMapFields(int(rowBytes), bounds, 0, depth, 1, out);
    const int count = 1 << depth;
    appendbe32(out, 0);
    appendbe16(out, 0x8000);
    appendbe16(out, UInt16(count - 1));
    for (int i = 0; i < count; ++i) {
      appendbe16(out, UInt16(i));
      AppendPictColor(RGBFromPixel(view, UInt32(i)), out);
    }
  } else {
    appendbe16(out, UInt16(rowBytes));
    AppendPictRect(bounds, out);
  }
  AppendPictRect(whole, out);
  AppendPictRect(dst, out);
  appendbe16(out, UInt16(mode));
  if (mask) AppendPackedRegion(*mask, out);
  std::vector<UInt8> row;
  std::string packed;
  const bool smallRows = rowBytes < 8;
  for (int y = 0; y < height; ++y) {
    const int v = src.top + y;
    row.clear();
    if (depth <= 8) {
      row = indexedRow(view, src, v, depth);
    } else if (depth == 16) {
      for (int x = 0; x < width; ++x) {
        const UInt32 p = ReadPixel(view, src.left + x, v);
        row.push_back(UInt8(p >> 8));
        row.push_back(UInt8(p));
      }
    } else if (smallRows) {
      // Rows this short are stored unpacked, a pixel as four bytes.
      for (int x = 0; x < width; ++x) {
        const UInt32 p = directPixel(view, src.left + x, v);
        for (int shift : {24, 16, 8, 0}) row.push_back(UInt8(p >> shift));
      }
    } else {
      // Planes: alpha (when kept), red, green, blue.
      row.assign(std::size_t(width) * cmpCount, 0);
      // With alpha the colour planes start at plane 1: at width 10, the green of pixel 3 goes to
      // (1 + 1) * 10 + 3 = 23, without alpha to 13.
      const int first = cmpCount - 3;
      for (int x = 0; x < width; ++x) {
        const UInt32 p = directPixel(view, src.left + x, v);
        if (first) row[std::size_t(x)] = UInt8(p >> 24);
        for (int c = 0; c < 3; ++c) row[std::size_t((first + c) * width + x)] = UInt8(p >> (16 - 8 * c));
      }
    }
    if (smallRows) {
      out->append(reinterpret_cast<const char*>(row.data()), row.size());
      continue;
    }
    packed.clear();
    PackBits(row.data(), Size(row.size()), depth == 16 ? 2 : 1, &packed);
    appendRowCount(rowBytes, Size(packed.size()), out);
    out->append(packed);
  }
}
