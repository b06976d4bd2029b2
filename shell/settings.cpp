// The settings record STAT 0: reading rules, the standalone key and word access.
#include "shell/settings.h"

#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "shell/globals.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Fills the settings record in memory and reads words from it. copysettings has to run before
// applystandalonekey, because it rewrites offset 0 and would undo the key's value. settingsword
// then reads the record held in the globals.
constexpr Size kOlderSize = 22;
constexpr SInt16 kSmallestTracerSize = 9;
constexpr SInt16 kLargestTracerSize = 16;
constexpr SInt16 kStandaloneOn = 256;

constexpr std::array<SInt16, kSettingsSize / 2> kDefaults = {0, 0, 4, 9, 2, 4, 3, 22, 0, 0, 0, 0, 0, 0, 256, 9, 0, 0};

}  // namespace

void copysettings(Handle settings, Handle resource) {
  if (settings == nullptr || GetHandleSize(settings) < kSettingsSize) return;
  for (size_t i = 0; i < kDefaults.size(); ++i) putbe16(*settings + 2 * i, UInt16(kDefaults[i]));
  const Size size = resource != nullptr ? GetHandleSize(resource) : 0;
  // The defaults are already in place, so a 22-byte resource replaces the first 11 words and the
  // rest keep theirs.
  if (size == kSettingsSize || size == kOlderSize) std::memcpy(*settings, *resource, size_t(size));
  const SInt16 tracer = getbe16s(*settings + kSettingsTracerTextSize);
  // Clamped after the copy, so a stored 40 becomes 16 and a stored 0 becomes 9.
  putbe16(*settings + kSettingsTracerTextSize, UInt16(std::clamp(tracer, kSmallestTracerSize, kLargestTracerSize)));
}

void applystandalonekey(Handle settings) {
  if (settings == nullptr || GetHandleSize(settings) < kSettingsSize) return;
  constexpr const char* key = "IsKestravoxStandalone";
  SInt16 flag = 0;
  if (const auto text = BundleInfoString(key)) {
    // Text other than "Yes" clears the flag too; the boolean form is looked at only when there is
    // no text.
    flag = *text == "Yes" ? kStandaloneOn : 0;
  } else if (const auto on = BundleInfoBool(key)) {
    flag = *on ? kStandaloneOn : 0;
  } else {
    return;
  }
  putbe16(*settings + kSettingsStandalone, UInt16(flag));
}

SInt16 settingsword(int offset) {
  const Handle settings = mainglobals.settings;
  if (settings == nullptr || GetHandleSize(settings) < offset + 2) return 0;
  return getbe16s(*settings + offset);
}
