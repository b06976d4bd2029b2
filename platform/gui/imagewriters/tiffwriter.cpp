// TIFF, baseline RGB: the writer of our own, as Qt's sets no PackBits compression.
//
// Big-endian ("MM"), laid out as:
//   0    header     "MM", 42, offset of the directory
//   8    strip      every row, uncompressed (method 1) or each row packed by PackBits (32773)
//   ...  directory  13 entries of 12 bytes, sorted by tag, then a zero next-directory offset:
//                   256 width, 257 height (LONG); 258 bits per sample (3 SHORT: 8,8,8, stored after
//                   the directory); 259 compression; 262 photometric 2 (RGB); 273 strip offset 8;
//                   277 samples per pixel 3; 278 rows per strip = height; 279 strip byte count;
//                   282, 283 resolution 72/1 (RATIONAL, after the directory); 284 planar 1 (chunky);
//                   296 resolution unit 2 (inch)
//   ...  values     the three bits-per-sample shorts, then the two resolutions
#include "platform/core/bigendian.h"
#include "platform/core/draw/pictformat.h"
#include "platform/gui/imagewriters/rgbimage.h"

namespace {

constexpr std::uint16_t kShort = 3, kLong = 4, kRational = 5;
constexpr std::uint16_t kUncompressed = 1, kPackBits = 32773;
constexpr int kEntries = 13;

void entry(std::string* out, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
  appendbe16(out, tag);
  appendbe16(out, type);
  appendbe32(out, count);
  if (type == kShort && count == 1) {
    appendbe16(out, std::uint16_t(value));  // a short sits in the first half of the value field
    appendbe16(out, 0);
  } else {
    appendbe32(out, value);
  }
}

}  // namespace

bool WriteTIFF(const rgbimage& image, bool packbits, std::string* bytes) {
  if (image.width <= 0 || image.height <= 0) return false;
  const std::size_t rowbytes = std::size_t(image.width) * 3;
  std::string strip;
  for (int y = 0; y < image.height; ++y) {
    if (packbits) pictformat::PackBits(image.row(y), Size(rowbytes), 1, &strip);
    else strip.append(reinterpret_cast<const char*>(image.row(y)), rowbytes);
  }
  if (strip.size() % 2) strip.push_back(0);  // the directory starts on a word boundary
  const std::uint32_t directory = std::uint32_t(8 + strip.size());
  const std::uint32_t values = directory + 2 + kEntries * 12 + 4;
  const std::uint32_t bitsat = values, xresat = values + 6, yresat = values + 14;
  std::string& out = *bytes;
  out = "MM";
  appendbe16(&out, 42);
  appendbe32(&out, directory);
  out += strip;
  appendbe16(&out, kEntries);
  entry(&out, 256, kLong, 1, std::uint32_t(image.width));
  entry(&out, 257, kLong, 1, std::uint32_t(image.height));
  entry(&out, 258, kShort, 3, bitsat);
  entry(&out, 259, kShort, 1, packbits ? kPackBits : kUncompressed);
  entry(&out, 262, kShort, 1, 2);
  entry(&out, 273, kLong, 1, 8);
  entry(&out, 277, kShort, 1, 3);
  entry(&out, 278, kLong, 1, std::uint32_t(image.height));
  entry(&out, 279, kLong, 1, std::uint32_t(directory - 8));
  entry(&out, 282, kRational, 1, xresat);
  entry(&out, 283, kRational, 1, yresat);
  entry(&out, 284, kShort, 1, 1);
  entry(&out, 296, kShort, 1, 2);
  appendbe32(&out, 0);
  for (int i = 0; i < 3; ++i) appendbe16(&out, 8);
  for (int i = 0; i < 2; ++i) {
    appendbe32(&out, 72);
    appendbe32(&out, 1);
  }
  return true;
}
