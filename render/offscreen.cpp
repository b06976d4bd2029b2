// The shared offscreen world: its record, creation, locking, size and copies to the current port.
#include "render/offscreen.h"

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/screens.h"

namespace {

// Keeps one offscreen world, its bounds and its lock state in a single shared record. The bounds
// have to be set before CreateOffScreen, which sizes the world by them. Locks nest by a count, and
// the pixel map and base address are given out only while the world is locked. OffToOnScreen takes
// its own lock around the copy to the current port.
offscreenrecord world{};

SInt16 devicedepth(GDHandle device) {
  // A missing device gives 0, which never equals 8, so the colour table is then not shared.
  return device != nullptr && (**device).gdPMap != nullptr ? GetPixDepth((**device).gdPMap) : 0;
}

}  // namespace

offscreenrecord& offscreen() { return world; }
bool offscreendepthok(SInt32 depth) { return depth == 1 || depth == 8 || depth == 16 || depth == 32; }
SInt16 currentdevicedepth() { return devicedepth(GetGDevice()); }

Boolean CreateOffScreen(SInt32 depth) {
  // A depth outside the four accepted ones falls back to 8; asking for 24 gives 8.
  world.depth = SInt16(offscreendepthok(depth) ? depth : 8);
  const GDHandle device = GetGDevice();
  // On an 8-bit screen the world shares the screen's colour table, so copies need no translation.
  if (world.depth == 8 && devicedepth(device) == 8)
    NewGWorld(&world.world, 8, &world.bounds, nullptr, device, noNewDevice);
  else
    NewGWorld(&world.world, world.depth, &world.bounds, nullptr, nullptr, 0);
  if (world.world == nullptr) return false;
  world.rowBytes = UInt16((**GetGWorldPixMap(world.world)).rowBytes);
  world.lockCount = 0;
  return true;
}

void DisposeOffScreen() {
  if (world.world != nullptr) DisposeGWorld(world.world);
  // The bounds are cleared too and must be set again before the next creation.
  world = offscreenrecord{};
}

GWorldPtr GetOffScreenWorld() { return world.world; }
SInt32 GetOffScreenDepth() { return world.depth; }
SInt32 GetOffRowBytes() { return world.rowBytes & kRowBytesMask; }
SInt32 GetRB() { return GetOffRowBytes(); }
void GetOffScreenBounds(Rect* bounds) { *bounds = world.bounds; }
// Only records the bounds; an existing world keeps its size.
void SetOffScreenBounds(const Rect* bounds) { world.bounds = *bounds; }

Boolean LockOffScreenGWorld() {
  if (world.locked) {
    ++world.lockCount;
    return true;
  }
  world.pixMap = world.world != nullptr ? GetGWorldPixMap(world.world) : nullptr;
  if (world.pixMap == nullptr) return false;
  world.locked = LockPixels(world.pixMap);
  // Read after locking, since unlocked pixels may move.
  world.baseAddr = GetPixBaseAddr(world.pixMap);
  if (world.locked) ++world.lockCount;
  return world.locked;
}

Boolean UnLockOffScreenGWorld() {
  // An unlock without a matching lock changes nothing, so the count cannot go below 0.
  if (world.lockCount <= 0) return world.locked;
  // After two locks the first unlock only lowers the count to 1; the second releases the pixels.
  if (--world.lockCount == 0 && world.locked) {
    UnlockPixels(world.pixMap);
    world.locked = 0;
    world.pixMap = nullptr;
  }
  return world.locked;
}

PixMapPtr GetOffScreenBits() { return world.locked && world.pixMap != nullptr ? *world.pixMap : nullptr; }
Ptr GetOffScreen_Pointer() { return world.locked ? world.baseAddr : nullptr; }

Boolean SetOffScreenSize(const Rect* r) {
  // True means refused: a resize could replace pixels whose address a lock holder still uses.
  if (world.locked) return true;
  UpdateGWorld(&world.world, world.depth, r, nullptr, nullptr, 0);
  world.bounds = *r;
  return false;
}

Boolean OffToOnScreen(const Rect* source, const Rect* destination, SInt16 mode, RgnHandle mask) {
  if (!LockOffScreenGWorld()) return false;
  if (GetOffScreenBits() != nullptr) {
    // Copies colourize by the port's colours: black on white keeps the pixels as they are.
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&black);
    RGBBackColor(&white);
    StdBits(GetOffScreenBits(), source, destination, mode, mask);
    RGBForeColor(&fore);
    RGBBackColor(&back);
  }
  // Gives back only this function's lock, so a caller's outer lock stays in force.
  UnLockOffScreenGWorld();
  return true;
}
