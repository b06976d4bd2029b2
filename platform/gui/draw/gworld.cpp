// Offscreen graphics worlds: ports over pixel maps of 1, 8, 16 or 32 bits that this layer
// allocates (or that wrap a caller's buffer), with their colour tables, resizing, locking and
// the current world.
#include "platform/gui/draw/gworld.h"

#include "platform/core/memory.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/copybits.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/region.h"
#include "platform/gui/screens.h"

#include <cstring>
#include <map>

namespace {

GDHandle currentDevice = nullptr;
std::map<PixMapHandle, int> lockCounts;

bool supportedDepth(int depth) {
  return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 || depth == 32;
}

int resolveDepth(SInt16 requested, GDHandle device) {
  if (requested != 0) return requested;
  if (!device) device = GetMainDevice();
  if (device && *device && (**device).gdPMap) return (**(**device).gdPMap).pixelSize;
  return 32;
}

CTabHandle tableFor(int depth, CTabHandle given, GDHandle device, GWorldFlags flags) {
  if (depth > 8) return nullptr;
  if (!given && (flags & noNewDevice) && device && *device && (**device).gdPMap)
    given = (**(**device).gdPMap).pmTable;
  return given ? CopyColorTable(given) : GetCTable(SInt16(depth));
}

// Fills a white buffer: index 0 at indexed depths, all components set at direct depths (the
// unused top bits stay 0, as pixels written later leave them).
void whiten(Ptr base, long size, int depth) {
  if (depth < 16) {
    std::memset(base, 0, std::size_t(size));
  } else if (depth == 16) {
    const UInt16 white = 0x7FFF;
    for (long i = 0; i + 1 < size; i += 2) std::memcpy(base + i, &white, 2);
  } else {
    const UInt32 white = 0xFFFFFF;
    for (long i = 0; i + 3 < size; i += 4) std::memcpy(base + i, &white, 4);
  }
}

PixMapHandle makePixMap(int depth, const Rect& bounds, CTabHandle table, Ptr base, int rowBytes) {
  Handle h = NewHandleClear(sizeof(PixMap));
  if (!h) return nullptr;
  auto pm = reinterpret_cast<PixMapHandle>(h);
  PixMap& p = **pm;
  p.baseAddr = base;
  p.rowBytes = SInt16(kPixMapFlag | UInt16(rowBytes));
  p.bounds = bounds;
  p.pixelType = depth >= 16 ? 16 : 0;
  p.pixelSize = SInt16(depth);
  p.cmpCount = depth >= 16 ? 3 : 1;
  p.cmpSize = depth == 32 ? 8 : depth == 16 ? 5 : SInt16(depth);
  p.pmTable = table;
  return pm;
}

QDErr checkShape(int depth, const Rect* bounds) {
  if (!supportedDepth(depth)) return cDepthErr;
  if (!bounds || bounds->right <= bounds->left || bounds->bottom <= bounds->top) return paramErr;
  if (PixelRowBytes(depth, bounds->right - bounds->left) <= 0 ||
      long(bounds->right - bounds->left) * depth / 8 > kRowBytesMask - 4)
    return paramErr;
  return noErr;
}

QDErr makeWorld(GWorldPtr* world, int depth, const Rect& bounds, CTabHandle table, GDHandle device,
                GWorldFlags flags, Ptr buffer, int rowBytes) {
  const bool owns = buffer == nullptr;
  if (owns) {
    rowBytes = PixelRowBytes(depth, bounds.right - bounds.left);
    const long size = long(rowBytes) * (bounds.bottom - bounds.top);
    buffer = NewPtr(size);
    if (!buffer) return memFullErr;
    whiten(buffer, size, depth);
  }
  CTabHandle ownTable = tableFor(depth, table, device, flags);
  PixMapHandle pm = makePixMap(depth, bounds, ownTable, buffer, rowBytes);
  GrafPtr port = pm ? NewPortOverPixMap(pm, owns) : nullptr;
  if (!port) {
    if (pm) DisposeHandle(reinterpret_cast<Handle>(pm));
    DisposeCTable(ownTable);
    if (owns) DisposePtr(buffer);
    return memFullErr;
  }
  *world = port;
  return noErr;
}

}  // namespace

QDErr NewGWorld(GWorldPtr* world, SInt16 pixelDepth, const Rect* bounds, CTabHandle table, GDHandle device,
                GWorldFlags flags) {
  if (!world) return paramErr;
  const int depth = resolveDepth(pixelDepth, device);
  if (QDErr err = checkShape(depth, bounds)) return err;
  return makeWorld(world, depth, *bounds, table, device, flags, nullptr, 0);
}

QDErr NewGWorldFromPtr(GWorldPtr* world, SInt16 pixelDepth, const Rect* bounds, CTabHandle table, GDHandle device,
                       GWorldFlags flags, Ptr buffer, SInt32 rowBytes) {
  if (!world || !buffer) return paramErr;
  const int depth = resolveDepth(pixelDepth, device);
  if (QDErr err = checkShape(depth, bounds)) return err;
  if (rowBytes < PixelRowBytes(depth, bounds->right - bounds->left) || rowBytes > kRowBytesMask) return paramErr;
  return makeWorld(world, depth, *bounds, table, device, flags, buffer, rowBytes);
}

GWorldFlags UpdateGWorld(GWorldPtr* world, SInt16 pixelDepth, const Rect* bounds, CTabHandle table, GDHandle device,
                         GWorldFlags flags) {
  if (!world || !IsValidPort(*world) || !bounds) return gwFlagErr;
  GrafPtr port = *world;
  PixMapHandle oldPm = port->portPixMap;
  const int oldDepth = (**oldPm).pixelSize;
  const int depth = pixelDepth == 0 ? oldDepth : pixelDepth;
  if (checkShape(depth, bounds) != noErr) return gwFlagErr;
  const Rect oldBounds = (**oldPm).bounds;
  const bool sameShape = depth == oldDepth && bounds->right - bounds->left == oldBounds.right - oldBounds.left &&
                         bounds->bottom - bounds->top == oldBounds.bottom - oldBounds.top;
  if (sameShape && !table) {
    // Only the coordinates move.
    (**oldPm).bounds = *bounds;
    port->portRect = *bounds;
    RectRgn(port->visRgn, bounds);
    return 0;
  }
  GWorldPtr fresh = nullptr;
  if (makeWorld(&fresh, depth, *bounds, table ? table : (depth <= 8 && depth == oldDepth ? (**oldPm).pmTable : nullptr),
                device, flags, nullptr, 0) != noErr)
    return gwFlagErr;
  // Old pixels land at the same local coordinates (or scaled into the new bounds).
  PixMap& np = **fresh->portPixMap;
  Rect src = oldBounds, dst = *bounds;
  if (!(flags & stretchPix)) {
    Rect shared;
    if (SectRect(&oldBounds, bounds, &shared)) src = dst = shared;
    else src = dst = Rect{0, 0, 0, 0};
  }
  if (src.right > src.left) CopyBitsUnclipped(*oldPm, &np, &src, &dst, srcCopy);
  // The port keeps its identity: swap the new pixel map in, dispose of the old one.
  std::swap(port->portPixMap, fresh->portPixMap);
  std::swap(port->ownsPixels, fresh->ownsPixels);
  const int locks = lockCounts.count(oldPm) ? lockCounts[oldPm] : 0;
  lockCounts.erase(oldPm);
  if (locks) lockCounts[port->portPixMap] = locks;
  port->portRect = *bounds;
  RectRgn(port->visRgn, bounds);
  DisposePort(fresh);
  GWorldFlags changed = reallocPix;
  if (depth != oldDepth) changed |= newDepth;
  if (flags & stretchPix) changed |= stretchPix;
  else changed |= clipPix;
  return changed;
}

void DisposeGWorld(GWorldPtr world) {
  if (!IsValidPort(world)) return;
  lockCounts.erase(world->portPixMap);
  if (currentDevice && CurrentPort() == world) currentDevice = nullptr;
  DisposePort(world);
}

PixMapHandle GetGWorldPixMap(GWorldPtr world) { return GetPortPixMap(world); }

Boolean LockPixels(PixMapHandle pm) {
  if (!pm || !*pm || !(**pm).baseAddr) return false;
  ++lockCounts[pm];
  return true;
}

void UnlockPixels(PixMapHandle pm) {
  auto it = lockCounts.find(pm);
  if (it == lockCounts.end()) return;
  if (--it->second <= 0) lockCounts.erase(it);
}

Ptr GetPixBaseAddr(PixMapHandle pm) { return pm && *pm ? (**pm).baseAddr : nullptr; }

SInt32 GetPixRowBytes(PixMapHandle pm) { return pm && *pm ? (**pm).rowBytes & kRowBytesMask : 0; }

SInt16 GetPixDepth(PixMapHandle pm) { return pm && *pm ? (**pm).pixelSize : 0; }

GWorldFlags GetPixelsState(PixMapHandle pm) { return lockCounts.count(pm) ? GWorldFlags(pixelsLocked) : 0u; }

void GetGWorld(CGrafPtr* port, GDHandle* device) {
  if (port) GetPort(port);
  if (device) *device = currentDevice ? currentDevice : GetGDevice();
}

// Restoring the device that is current anyway names none: kept here, it would hide every later
// SetGDevice, and the device itself once that is disposed of.
void SetGWorld(CGrafPtr port, GDHandle device) {
  SetPort(port);
  currentDevice = device == GetGDevice() ? nullptr : device;
}
