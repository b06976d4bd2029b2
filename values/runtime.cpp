// Runtime utilities: memory tests, the handle check, "any", settings defaults, the redraw flag.
#include "values/runtime.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "shell/settings.h"

void zero(void* p, long count) {
  if (count > 0) std::memset(p, 0, std::size_t(count));
}

short diffdata(const void* a, const void* b, long count) {
  return count > 0 && std::memcmp(a, b, std::size_t(count)) != 0 ? 1 : 0;
}

short ishandlevalid(Handle h) {
  const auto value = reinterpret_cast<std::uintptr_t>(h);
  if (!h || value < 32767 || value == 0xFFFFFFFFu || value == UINTPTR_MAX) return 0;
  // The memory manager's registry answers without reading the handle, so a stray value is safe.
  return IsHandleValid(h) && *h != nullptr ? 1 : 0;
}

void randomrange(long n, long* value) {
  const double r = std::abs(double(Random()));
  *value = long(std::trunc(r * double(n) / 32768.0 + 1.0));
  // A generator value of -32768 would land one past n.
  if (n >= 1 && *value > n) *value = n;
}

void lowreset() {
  paintsettings& p = mainglobals.paint;
  p = paintsettings{};
  p.penpat = 11;
  p.fillpat = 11;
  p.penfore = 255;
  p.showpen = 1;
  p.filled = 1;
  p.fillfore = 255;
  p.penwidth = 1;
  p.penheight = 1;
  p.polysides = 4;
  p.multispace = 1;
  p.textsize = 12;
  p.textfont = settingsword(kSettingsTextFont);
  p.textalign = -2;
  p.textheight = -1;
}

void setdirtyflag(SInt16 flag) { mainglobals.dirtyflag = flag; }

SInt16 getdirtyflag() { return mainglobals.dirtyflag; }

short countresfiles() {
  short count = 0;
  short file = -1;
  if (GetTopResourceFile(&file) != noErr) return 0;
  while (file != -1) {
    ++count;
    if (GetNextResourceFile(file, &file) != noErr) break;
  }
  return count;
}

short CFPreferencesSetAppHandleValue(std::string_view key, Handle h, std::string_view applicationid) {
  if (!h) return 0;
  PrefValue value{PrefType::data, {}, 0, false, std::string(*h, std::size_t(GetHandleSize(h)))};
  if (!PrefWrite(applicationid, key, value)) return 0;
  return PrefSynchronize(applicationid) ? 1 : 0;
}

short doscript(const char*) {
  // This system has no AppleScript scripting component to compile and run the text with.
  return 1;
}
