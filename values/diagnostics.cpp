// Diagnostics and sounds: stamped lines on standard error, printable copies of raw text, beeps.
#include "values/diagnostics.h"

#include <cstdio>

#include "platform/core/clock.h"
#include "platform/core/console.h"
#include "platform/gui/beep.h"

namespace {

constexpr std::size_t kLogStringSize = 1024;

}  // namespace

void WriteToConsole(const char* text) { WriteConsoleLine(text); }

void WriteToLogFile(const char* text) { WriteConsoleLine(text); }

const char* LogString(const char* text) {
  static char buffer[kLogStringSize];
  std::size_t n = 0;
  auto put = [&](const char* piece, std::size_t length) {
    if (n + length > kLogStringSize - 1) return false;
    for (std::size_t i = 0; i < length; ++i) buffer[n++] = piece[i];
    return true;
  };
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const unsigned char c = *p;
    char piece[5];
    std::size_t length = 1;
    switch (c) {
      case 9: piece[0] = '\\', piece[1] = 't', length = 2; break;
      case 10: piece[0] = '\\', piece[1] = 'n', length = 2; break;
      case 13: piece[0] = '\\', piece[1] = 'r', length = 2; break;
      case 27: piece[0] = '\\', piece[1] = 'e', length = 2; break;
      default:
        if (c >= 32 && c < 127)
          piece[0] = char(c);
        else
          length = std::size_t(std::snprintf(piece, sizeof piece, "\\%03o", c));
    }
    if (!put(piece, length)) break;
  }
  buffer[n] = 0;
  return buffer;
}

void KVBeep(short) { SysBeep(1); }

void DebugBeep(UInt32 ticks) {
  SysBeep(1);
  Delay(ticks, nullptr);
}

void delay(UInt32 ticks) { DebugBeep(ticks); }

void UpdateWatchCursor(long) {}
