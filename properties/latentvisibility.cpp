// The latent visibility of a window, a 16-bit window property ('JOVr', 'LVis').
#include "properties/latentvisibility.h"

namespace {
constexpr OSType kOwner = fourcc("JOVr"), kTag = fourcc("LVis");
}  // namespace

SInt16 getwindowlatentvis(WindowRef window) {
  SInt16 value = 0;
  if (!IsValidWindowPtr(window)) return 0;
  if (GetWindowProperty(window, kOwner, kTag, sizeof value, nullptr, &value) != noErr) return 0;
  return value;
}

void setwindowlatentvis(WindowRef window, SInt16 value) {
  if (IsValidWindowPtr(window)) SetWindowProperty(window, kOwner, kTag, sizeof value, &value);
}

void clearwindowlatentvis(WindowRef window) {
  if (IsValidWindowPtr(window)) RemoveWindowProperty(window, kOwner, kTag);
}
