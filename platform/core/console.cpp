// Diagnostic lines on standard error with a time stamp.
#include "platform/core/console.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

// Month abbreviations of the C locale, so the stamp reads the same under any region setting.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string ConsoleTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  const int length = std::snprintf(stamp, sizeof stamp, "%s %2d %02d:%02d:%02d ", kMonths[local.tm_mon % 12],
                                   local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(stamp, length > 0 ? static_cast<std::size_t>(length) : 0);
}

void WriteConsoleLine(std::string_view text) {
  std::string line = ConsoleTimestamp();
  line.append(text);
  line.push_back('\n');
  // One write keeps lines from different processes sharing the stream whole; the loop only
  // finishes a write that a signal or a full pipe cut short.
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t result = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return;
    written += static_cast<std::size_t>(result);
  }
}
