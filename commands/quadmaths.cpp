// Quads: reading them from text, turning, skewing and fitting them.
#include "commands/quadmaths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "values/geometry.h"
#include "values/quadgeometry.h"

namespace {

constexpr short kErrBadValue = 2;
constexpr short kErrOutOfRange = 209;
constexpr short kErrNotAQuad = 219;
constexpr short kErrMissingCoordinate = 39;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

SInt16 rounded16(double x) { return SInt16(std::lround(std::clamp(x, -32768.0, 32767.0))); }

// `count` whole numbers of 16 bits separated by commas: 0, `wrongcount`, 2 or 209.
template <size_t count>
short readnumbers(std::string_view text, short wrongcount, std::array<SInt16, count>* out) {
  size_t found = 0;
  bool bad = false, range = false;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = trimmed(text.substr(start, end - start));
    long n = 0;
    const char* first = part.data() + (part.size() > 1 && part.front() == '+' ? 1 : 0);
    const auto [ptr, ec] = std::from_chars(first, part.data() + part.size(), n);
    if (part.empty() || ec == std::errc::invalid_argument || ptr != part.data() + part.size()) bad = true;
    if (ec == std::errc::result_out_of_range || n < -32768 || n > 32767) range = true;
    if (found < count) (*out)[found] = SInt16(n);
    ++found;
    start = end + 1;
  }
  if (found != count) return wrongcount;
  if (bad) return kErrBadValue;
  return range ? kErrOutOfRange : 0;
}

}  // namespace

short readquad(std::string_view text, quad* q) {
  std::array<SInt16, 8> n{};
  if (const short err = readnumbers(text, kErrNotAQuad, &n)) return err;
  for (size_t i = 0; i < 4; ++i) (*q)[i] = Point{n[2 * i + 1], n[2 * i]};
  return 0;
}

short readrecttext(std::string_view text, Rect* r) {
  std::array<SInt16, 4> n{};
  if (const short err = readnumbers(text, kErrMissingCoordinate, &n)) return err;
  *r = Rect{n[1], n[0], n[3], n[2]};
  return 0;
}

short readpointnumbers(std::string_view text, Point* p) {
  std::array<SInt16, 2> n{};
  if (const short err = readnumbers(text, kErrMissingCoordinate, &n)) return err;
  *p = Point{n[1], n[0]};
  return 0;
}

void rotatequad(quad* q, double degrees, double cx, double cy) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  for (Point& p : *q) {
    const double x = p.h - cx, y = p.v - cy;
    p = Point{rounded16(cy + x * s + y * c), rounded16(cx + x * c - y * s)};
  }
}

void skewquad(quad* q, double fh, double fv, double oh, double ov) {
  for (Point& p : *q) {
    const double x = p.h, y = p.v;
    p = Point{rounded16(y + fv * (x - oh)), rounded16(x + fh * (y - ov))};
  }
}

void fitquad(quad* q, const Rect& into) {
  Rect bounds{};
  getquadbounds(q->data(), &bounds);
  const long bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
  if (bw <= 0 || bh <= 0) return;
  SInt16 w = SInt16(bw), h = SInt16(bh);
  MyProportionallyScale(&w, &h, SInt16(into.right - into.left), SInt16(into.bottom - into.top), true);
  Rect target{0, 0, h, w};
  MyCenterRectInRect(&target, &into);
  const double sx = double(target.right - target.left) / double(bw);
  const double sy = double(target.bottom - target.top) / double(bh);
  for (Point& p : *q) {
    p = Point{rounded16(target.top + (p.v - bounds.top) * sy), rounded16(target.left + (p.h - bounds.left) * sx)};
  }
}

Point pinrect(const Rect& r, Point p) {
  if (r.right <= r.left || r.bottom <= r.top) return Point{r.top, r.left};
  p.h = std::clamp<SInt16>(p.h, r.left, SInt16(r.right - 1));
  p.v = std::clamp<SInt16>(p.v, r.top, SInt16(r.bottom - 1));
  return p;
}
