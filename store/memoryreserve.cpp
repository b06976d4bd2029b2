// The standalone flag and the memory left above the drawing reserve.
#include "store/memoryreserve.h"

#include <algorithm>
#include <cstdint>

#include "shell/globals.h"
#include "shell/settings.h"
#include "values/osprobes.h"

namespace {

constexpr SInt32 kColourReserve = 120000;
constexpr SInt32 kPlainReserve = 60000;

}  // namespace

SInt64 (*largestfreeblock)() = MaxVBlock;

SInt16 amialone() { return settingsword(kSettingsStandalone); }

SInt32 availmem() {
  SInt64 block = largestfreeblock();
  if (block < 0 || block > INT32_MAX) block = INT32_MAX;
  const SInt32 reserve = mainglobals.colourdrawing ? kColourReserve : kPlainReserve;
  // A largest block smaller than the reserve gives a negative result: 50000 bytes with colour
  // drawing on leave 50000 - 120000 = -70000, so callers must treat the value as signed.
  return SInt32(block) - reserve;
}
