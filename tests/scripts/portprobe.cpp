// The probe step of golden scripts.
#include "tests/scripts/portprobe.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"

namespace {

// Commas and tabs become blanks, so only the count of numbers pairs them: "1 2,3 4" gives two
// points.
bool readnumbers(std::string_view text, std::vector<int>* numbers) {
  std::string spaced(text);
  for (char& c : spaced)
    if (c == ',' || c == '\t') c = ' ';
  std::istringstream in(spaced);
  int n = 0;
  while (in >> n) numbers->push_back(n);
  // A stray letter stops the reading short of the end, so "10,z" fails here, as do an empty text
  // and an odd count.
  return in.eof() && !numbers->empty() && numbers->size() % 2 == 0;
}

}  // namespace

std::string probeport(WindowRef window, std::string_view points) {
  if (window == nullptr) return "no window";
  std::vector<int> numbers;
  if (!readnumbers(points, &numbers)) return "points?";
  CGrafPtr port = GetWindowPort(window);
  Rect bounds{};
  GetPortBounds(port, &bounds);
  const PixelView view = ViewOf(GetPortBitMapForCopyBits(port));
  std::string line;
  for (size_t i = 0; i < numbers.size(); i += 2) {
    const int h = numbers[i];
    const int v = numbers[i + 1];
    if (!line.empty()) line += "; ";
    line += std::to_string(h) + "," + std::to_string(v) + " ";
    // The right and bottom edges lie outside: with left 0 and right 100, h 99 is read and h 100 is
    // not.
    if (h < bounds.left || h >= bounds.right || v < bounds.top || v >= bounds.bottom) {
      line += "outside";
      continue;
    }
    char hex[8];
    // The mask keeps the low 24 bits, so the text is exactly six digits and fits the buffer with
    // its ending null.
    std::snprintf(hex, sizeof hex, "%06X", unsigned(ReadPixel(view, h, v) & 0xFFFFFF));
    line += hex;
  }
  return line;
}
