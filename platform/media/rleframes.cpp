// Frames compressed with the run-length 'rle ' codec at 32 bits a pixel, lossless.
//
// A sample, all numbers big-endian:
//   u32 size of the whole sample; u16 header 0x0008 (the line fields follow); u16 first line (0);
//   u16 0; u16 lines that follow (every line); u16 0;
//   each line: u8 skip code (1: no pixel skipped), then codes, each a signed byte:
//     n > 0: n pixels follow, 4 bytes each (alpha, red, green, blue);
//     n < 0: one pixel follows, repeated -n times;
//     -1 ends the line;
//   u8 0 after the last line.
#include "platform/media/rleframes.h"

namespace {

constexpr int kLongestRun = 127;

void putbe(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(char(value >> shift & 0xFF));
}

void putpixel(std::string& out, std::uint32_t pixel) { putbe(out, 0xFF000000u | (pixel & 0xFFFFFF), 4); }

// The number of pixels from at on that equal the one at at, up to the longest run.
int runfrom(const std::uint32_t* line, int at, int width) {
  int n = 1;
  while (at + n < width && n < kLongestRun && (line[at + n] & 0xFFFFFF) == (line[at] & 0xFFFFFF)) ++n;
  return n;
}

void encodeline(std::string& out, const std::uint32_t* line, int width) {
  out.push_back(1);
  int at = 0;
  while (at < width) {
    const int run = runfrom(line, at, width);
    if (run >= 2) {
      out.push_back(char(-run));
      putpixel(out, line[at]);
      at += run;
      continue;
    }
    // Literal pixels up to the next run of two or more.
    int n = 1;
    while (at + n < width && n < kLongestRun && runfrom(line, at + n, width) < 2) ++n;
    out.push_back(char(n));
    for (int i = 0; i < n; ++i) putpixel(out, line[at + i]);
    at += n;
  }
  out.push_back(char(-1));
}

}  // namespace

std::string rleframe(const std::uint32_t* pixels, int width, int height, int rowwords) {
  std::string out(4, '\0');
  putbe(out, 0x0008, 2);
  putbe(out, 0, 2);
  putbe(out, 0, 2);
  putbe(out, std::uint32_t(height), 2);
  putbe(out, 0, 2);
  for (int y = 0; y < height; ++y) encodeline(out, pixels + std::size_t(y) * std::size_t(rowwords), width);
  out.push_back(0);
  const std::uint32_t size = std::uint32_t(out.size());
  for (int i = 0; i < 4; ++i) out[std::size_t(i)] = char(size >> (24 - 8 * i) & 0xFF);
  return out;
}
