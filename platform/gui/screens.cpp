// Screens as graphics devices: one GDevice per screen of the window system, the primary screen
// first.
#include "platform/gui/screens.h"

#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/displayloss.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/gui/xineramaheads.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

// A screen of the toolkit, or (screen null) a Xinerama head the toolkit does not show.
struct ScreenDevice {
  // The key by which devices() recognises a toolkit screen again; when null, the head rectangle is
  // the key instead.
  QScreen* screen;
  // The geometry at the last refresh, which also serves as the usable area of a head without a
  // toolkit screen.
  QRect head;
  // Owned by the list. The handle stays the same while its screen remains, so callers may keep it,
  // and is disposed once the screen is gone.
  GDHandle device;
};

// Replaced at each refresh by devices(), so a pointer to an element must not be kept across
// another call that reaches it.
std::vector<ScreenDevice> screenDevices;
// Null stands for the main device; it is also reset to null when the device it names is disposed.
GDHandle currentDevice = nullptr;

// The far edges come from the sizes because QRect::right() and bottom() are one less: left 0 and
// width 1920 give a right edge of 1920.
Rect rectOf(const QRect& r) {
  return Rect{SInt16(r.top()), SInt16(r.left()), SInt16(r.top() + r.height()), SInt16(r.left() + r.width())};
}

// Both blocks start cleared, so the link to the next device and the colour table are null until
// set. If either allocation fails, both are given back and the result is null.
GDHandle makeDevice(int depth, const Rect& bounds) {
  auto device = reinterpret_cast<GDHandle>(NewHandleClear(sizeof(GDevice)));
  auto pm = reinterpret_cast<PixMapHandle>(NewHandleClear(sizeof(PixMap)));
  if (!device || !pm) {
    DisposeHandle(reinterpret_cast<Handle>(device));
    DisposeHandle(reinterpret_cast<Handle>(pm));
    return nullptr;
  }
  PixMap& p = **pm;
  p.rowBytes = SInt16(kPixMapFlag);
  p.bounds = bounds;
  // From 16 bits up the pixels are direct, with three components: 5 bits each at 16, 8 bits each
  // at 32. Below that they are indexed, with one component as wide as the pixel, so depth 8 gives
  // 1 component of 8 bits.
  p.pixelType = depth >= 16 ? 16 : 0;
  p.pixelSize = SInt16(depth);
  p.cmpCount = depth >= 16 ? 3 : 1;
  p.cmpSize = depth == 32 ? 8 : depth == 16 ? 5 : SInt16(depth);
  (**device).gdPMap = pm;
  (**device).gdRect = bounds;
  return device;
}

// The pixel map is reached through the device, so it has to go first.
void disposeDevice(GDHandle device) {
  if (!device) return;
  DisposeHandle(reinterpret_cast<Handle>((**device).gdPMap));
  DisposeHandle(reinterpret_cast<Handle>(device));
}

// The screens as rectangles, primary first: the toolkit's, or Xinerama's heads when the X server
// joins more heads than the toolkit shows (each head the toolkit's screen of its place, if any,
// else a screen the toolkit does not know, at the primary's depth).
struct ScreenArea {
  QScreen* screen;
  QRect geometry;
  int depth;
};

std::vector<ScreenArea> screenAreas() {
  QList<QScreen*> screens = QGuiApplication::screens();
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  // HasDepth compares with this number, so a 24-bit screen passes for 32 and not for 24.
  const auto depthOf = [](const QScreen* screen) { return screen->depth() == 24 ? 32 : screen->depth(); };
  std::vector<ScreenArea> areas;
  const std::vector<QRect> heads = xineramaheads();
  // With equal counts the toolkit's list is used; one toolkit screen against two heads goes on to
  // the matching below.
  if (heads.size() <= std::size_t(screens.size())) {
    for (QScreen* screen : screens) areas.push_back({screen, screen->geometry(), depthOf(screen)});
    return areas;
  }
  // Taken before the loop, which removes matched screens from the list and may empty it.
  const int depth = screens.isEmpty() ? 32 : depthOf(screens.front());
  for (const QRect& head : heads) {
    QScreen* screen = nullptr;
    for (QScreen* candidate : screens)
      if (candidate->geometry() == head) {
        screen = candidate;
        // A matched screen leaves the list so that a second head with the same rectangle cannot
        // claim it too. The loop must end right here, since the removal invalidates its iterators.
        screens.removeAll(candidate);
        break;
      }
    areas.push_back({screen, head, screen != nullptr ? depthOf(screen) : depth});
  }
  return areas;
}

// Makes the list match the screens now present, primary first, each device linked to the next;
// once the display is gone the screens stay as last seen, since asking would end the program
// before what it writes on the way out is written.
const std::vector<ScreenDevice>& devices() {
  if (!qApp || DisplayGone()) return screenDevices;
  // Built beside the old list: entries still present move over, and what remains in the old one
  // afterwards has gone.
  std::vector<ScreenDevice> fresh;
  for (const ScreenArea& area : screenAreas()) {
    // A toolkit screen is found by its pointer and keeps its device when it moves; a bare head is
    // found by its rectangle, so a moved head counts as a new one.
    auto known = std::find_if(screenDevices.begin(), screenDevices.end(), [&](const ScreenDevice& d) {
      return area.screen != nullptr ? d.screen == area.screen : d.screen == nullptr && d.head == area.geometry;
    });
    const Rect bounds = rectOf(area.geometry);
    // The device is updated in place, so handles that callers hold see the new bounds and depth.
    if (known != screenDevices.end()) {
      (**known->device).gdRect = bounds;
      (**(**known->device).gdPMap).bounds = bounds;
      (**(**known->device).gdPMap).pixelSize = SInt16(area.depth);
      known->head = area.geometry;
      fresh.push_back(*known);
      // The entry was copied just before; erasing it here keeps its device from being disposed
      // below.
      screenDevices.erase(known);
    } else if (GDHandle device = makeDevice(area.depth, bounds)) {
      fresh.push_back({area.screen, area.geometry, device});
    }
  }
  for (const ScreenDevice& gone : screenDevices) {
    // Reset before the disposal, so GetGDevice falls back to the main device instead of answering
    // a dead handle.
    if (currentDevice == gone.device) currentDevice = nullptr;
    disposeDevice(gone.device);
  }
  screenDevices = std::move(fresh);
  // Order and membership may both have changed, so all links are set anew; the last device gets
  // null, which ends a walk.
  for (std::size_t i = 0; i < screenDevices.size(); ++i)
    (**screenDevices[i].device).gdNextGD = i + 1 < screenDevices.size() ? screenDevices[i + 1].device : nullptr;
  return screenDevices;
}

// Compares handles without following them, so null or a foreign device simply finds nothing. The
// result holds until the list is next refreshed.
const ScreenDevice* entryOf(GDHandle device) {
  for (const ScreenDevice& d : devices())
    if (d.device == device) return &d;
  return nullptr;
}

}  // namespace

GDHandle GetMainDevice() {
  const auto& all = devices();
  return all.empty() ? nullptr : all.front().device;
}

Rect GetMainScreenBounds() {
  const GDHandle main = GetMainDevice();
  return main ? (**main).gdRect : Rect{0, 0, 768, 1024};
}

GDHandle GetDeviceList() { return GetMainDevice(); }

RgnHandle GetGrayRgn() {
  // Allocated on the first call and reused, so the caller gets the same handle each time and its
  // contents change with the next call.
  static RgnHandle desktop = NewRgn();
  static RgnHandle screen = NewRgn();
  // Emptied first, or the area of a screen that has gone would stay in the union.
  SetEmptyRgn(desktop);
  for (GDHandle d = GetDeviceList(); d; d = GetNextDevice(d)) {
    RectRgn(screen, &(**d).gdRect);
    UnionRgn(desktop, screen, desktop);
  }
  return desktop;
}

// Follows the stored link without a refresh; a walk begins with GetDeviceList, which brings the
// links up to date.
GDHandle GetNextDevice(GDHandle device) { return device && *device ? (**device).gdNextGD : nullptr; }

SInt16 HasDepth(GDHandle device, SInt16 depth, SInt16, SInt16) {
  if (!device || !*device || !(**device).gdPMap) return 0;
  return (**(**device).gdPMap).pixelSize == depth ? depth : 0;
}

OSErr SetDepth(GDHandle device, SInt16 mode, SInt16 whichFlags, SInt16 flags) {
  // Mode 0 is ruled out first, since HasDepth answers 0 for failure and the comparison would then
  // succeed.
  return mode != 0 && HasDepth(device, mode, whichFlags, flags) == mode ? noErr : paramErr;
}

GDHandle GetGDevice() { return currentDevice ? currentDevice : GetMainDevice(); }

void SetGDevice(GDHandle device) { currentDevice = device; }

GDHandle NewGDevice(SInt16, SInt32) { return makeDevice(32, Rect{0, 0, 0, 0}); }

void DisposeGDevice(GDHandle device) {
  // The lookup refreshes the list first, so it tests against the screens now present.
  if (entryOf(device)) return;  // screens' devices belong to this module
  if (currentDevice == device) currentDevice = nullptr;
  disposeDevice(device);
}

GDHandle GetMaxDevice(const Rect* globalRect) {
  GDHandle deepest = nullptr;
  for (GDHandle d = GetDeviceList(); d; d = GetNextDevice(d)) {
    Rect common;
    if (!SectRect(&(**d).gdRect, globalRect, &common)) continue;
    // Only a greater depth replaces the choice, so among equal depths the earliest in the list
    // wins.
    if (!deepest || (**(**d).gdPMap).pixelSize > (**(**deepest).gdPMap).pixelSize) deepest = d;
  }
  return deepest;
}

Boolean GetGray(GDHandle device, const RGBColor* backGround, RGBColor* foreGround) {
  if (!device || !*device || !(**device).gdPMap || !backGround || !foreGround) return false;
  // The sums are made in 32 bits, as two 16-bit channels can overflow: 0xFFFF and 0 give 0x7FFF.
  const RGBColor mid{UInt16((UInt32(backGround->red) + foreGround->red) / 2),
                     UInt16((UInt32(backGround->green) + foreGround->green) / 2),
                     UInt16((UInt32(backGround->blue) + foreGround->blue) / 2)};
  const PixMap& pm = **(**device).gdPMap;
  // Without a table there is nothing to match against, so the plain average is answered, as at
  // direct depths.
  if (pm.pixelSize > 8 || !pm.pmTable) {
    *foreGround = mid;
    return true;
  }
  const RGBColor shown = ColorOfIndex(pm.pmTable, NearestColorIndex(pm.pmTable, mid));
  auto same = [](const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  };
  // A table of just black and white maps the average to one of the two, which is no gray between
  // them; foreGround then keeps its value.
  if (same(shown, *backGround) || same(shown, *foreGround)) return false;
  *foreGround = shown;
  return true;
}

SInt16 GetMBarHeight() {
  if (!guiondisplay()) return 0;
  QScreen* primary = QGuiApplication::primaryScreen();
  // A difference of tops, so it holds for a screen placed lower down: a usable top of 1112 on a
  // screen starting at 1080 gives 32.
  return primary ? SInt16(primary->availableGeometry().top() - primary->geometry().top()) : 0;
}

OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* availableRect) {
  const ScreenDevice* entry = entryOf(device);
  if (!entry || !availableRect) return paramErr;
  *availableRect = rectOf(entry->screen ? entry->screen->availableGeometry() : entry->head);
  return noErr;
}

OSStatus GetWindowGreatestAreaDevice(WindowRef window, WindowRegionCode region, GDHandle* outDevice,
                                     Rect* outDeviceRect) {
  Rect bounds;
  if (OSStatus err = GetWindowBounds(window, region == kWindowStructureRgn ? kWindowStructureRgn : kWindowContentRgn,
                                     &bounds))
    return err;
  // Stays the answer when no screen overlaps the window; it is null only when there are no
  // devices.
  GDHandle best = GetMainDevice();
  long bestArea = 0;
  for (const ScreenDevice& d : devices()) {
    const Rect& r = (**d.device).gdRect;
    const long w = std::min(r.right, bounds.right) - std::max(r.left, bounds.left);
    const long h = std::min(r.bottom, bounds.bottom) - std::max(r.top, bounds.top);
    // Both sides must be positive, because two negative ones would multiply to a positive area. A
    // window from 1800 to 2100 across screens meeting at 1920 has 120 columns on the left and 180
    // on the right, so at equal heights the right one wins. Ties keep the earlier screen.
    if (w > 0 && h > 0 && w * h > bestArea) {
      bestArea = w * h;
      best = d.device;
    }
  }
  if (outDevice) *outDevice = best;
  if (outDeviceRect) *outDeviceRect = best ? (**best).gdRect : Rect{0, 0, 0, 0};
  return best ? noErr : paramErr;
}
