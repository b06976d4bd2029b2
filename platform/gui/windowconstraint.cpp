// Window constraint over the screens' usable areas.
#include "platform/gui/windowconstraint.h"

#include "platform/gui/screens.h"

namespace {

// The new start of a span [low, high) kept inside [min, max); one that does not fit starts at min.
SInt32 keptinside(SInt32 low, SInt32 high, SInt32 min, SInt32 max) {
  // Tested first, since an oversized span could not satisfy both edges. One that fits moves only
  // as far as it must: [900, 1100) in [0, 1000) starts at 1000 - 200 = 800.
  if (high - low > max - min) return min;
  if (low < min) return min;
  if (high > max) return max - (high - low);
  return low;
}

}  // namespace

OSStatus ConstrainWindowToScreen(WindowRef window, WindowRegionCode region, WindowConstrainOptions options) {
  if (region != kWindowStructureRgn) region = kWindowContentRgn;
  Rect bounds{};
  if (const OSStatus err = GetWindowBounds(window, region, &bounds)) return err;
  GDHandle device = nullptr;
  Rect usable{};
  if (const OSStatus err = GetWindowGreatestAreaDevice(window, region, &device, nullptr)) return err;
  if (const OSStatus err = GetAvailableWindowPositioningBounds(device, &usable)) return err;
  const bool fits = bounds.right - bounds.left <= usable.right - usable.left &&
                    bounds.bottom - bounds.top <= usable.bottom - usable.top;
  // Too large in one direction is enough to leave the window unmoved in both. With the option set,
  // the oversized direction starts at the area's edge and the other still moves the least.
  if (!fits && (options & kWindowConstrainMoveRegardlessOfFit) == 0) return noErr;
  const SInt32 left = keptinside(bounds.left, bounds.right, usable.left, usable.right);
  const SInt32 top = keptinside(bounds.top, bounds.bottom, usable.top, usable.bottom);
  if (left == bounds.left && top == bounds.top) return noErr;
  Rect content{};
  GetWindowBounds(window, kWindowContentRgn, &content);
  // MoveWindow places the content, so the region's shift is added to the content's corner: a
  // structure moved from -10 to 0 takes content at -6 to 4.
  MoveWindow(window, SInt16(content.left + left - bounds.left), SInt16(content.top + top - bounds.top), false);
  return noErr;
}
