// The movie time text: hours, minutes, seconds and frames joined by colons, frames counted at 30
// a second whatever the time scale.
#include "media/movies/movietime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/core/pstring.h"

namespace {

constexpr int kParts = 4;
constexpr std::int64_t kFramesPerSecond = 30;
// Digits past this only make a number that is pinned anyway.
constexpr std::int64_t kLargestPart = std::int64_t(1) << 40;

// A signed whole number at *at (after blanks); false when there is none.
bool readnumber(std::string_view text, std::size_t* at, std::int64_t* out) {
  std::size_t i = *at;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  std::int64_t n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) n = std::min(n * 10 + (text[i] - '0'), kLargestPart);
  *out = negative ? -n : n;
  *at = i;
  return true;
}

}  // namespace

void formatmovietime(SInt32 time, SInt32 scale, StringPtr out) {
  long hours = 0, minutes = 0, seconds = 0, frames = 0;
  if (scale != 0) {
    const long total = time / scale;
    minutes = total / 60;
    seconds = total % 60;
    hours = minutes / 60;
    minutes %= 60;
    const long perframe = scale / kFramesPerSecond;
    frames = perframe == 0 ? 0 : (time - total * scale) / perframe;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld:%02ld", hours, minutes, seconds, frames);
  CopyCStringToPascal(text, out);
}

short stringtotimevalue(SInt32 scale, ConstStr255Param text, SInt32* out) {
  const std::string_view view = PascalView(text);
  std::array<std::int64_t, kParts> read{};
  std::size_t at = 0;
  int count = 0;
  while (count < kParts && readnumber(view, &at, &read[std::size_t(count)])) {
    ++count;
    if (at >= view.size() || view[at] != ':') break;
    ++at;
  }
  if (count == 0) return kErrBadTime;
  // Right-aligned: the last number read is the frames.
  std::array<std::int64_t, kParts> parts{};  // hours, minutes, seconds, frames
  std::copy(read.begin(), read.begin() + count, parts.begin() + (kParts - count));
  auto [hours, minutes, seconds, frames] = parts;
  seconds += frames / kFramesPerSecond;
  frames %= kFramesPerSecond;
  minutes += seconds / 60;
  seconds %= 60;
  hours += minutes / 60;
  minutes %= 60;
  const std::int64_t s = scale;
  const std::int64_t value = s / kFramesPerSecond * frames + s * seconds + 60 * s * minutes + 3600 * s * hours;
  *out = SInt32(std::clamp<std::int64_t>(value, 0, INT32_MAX));
  return 0;
}
